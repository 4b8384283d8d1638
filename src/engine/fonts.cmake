# The fonts that render/fonts.cpp copies into the executable.

function(brightwell_font name file)
  find_file(BRIGHTWELL_FONT_${name} ${file} REQUIRED
    PATH_SUFFIXES share/fonts/opentype/league-spartan share/fonts/opentype/lobster share/fonts/truetype/dejavu)
  target_compile_definitions(${target} PRIVATE BRIGHTWELL_FONT_${name}="${BRIGHTWELL_FONT_${name}}")
endfunction()

brightwell_font(REGULAR LeagueSpartan-Medium.otf)
brightwell_font(BOLD LeagueSpartan-Bold.otf)
brightwell_font(BLACK LeagueSpartan-Black.otf)
brightwell_font(SCRIPT lobster.otf)
brightwell_font(FALLBACK DejaVuSans-Bold.ttf)
