/*
 * Turns numbers and values into text under one-letter formats, such as "n2", or picture formats,
 * such as "#,0.##". A number is first printed by fmt or Decimal and read back as a Numeral, a
 * digit string with a point position, on which rounding, scaling and layout then work without
 * binary errors. LetterFormat::Read decides between the two kinds: what it does not recognize is
 * drawn as a picture through the per-thread cache in SectionsOf. FormatArguments expands
 * "{index,width:format}" items and hands each format text to its argument.
 */
#include "core/format.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "core/json.h"
#include "core/numbers.h"
#include "core/text.h"

namespace Core {
namespace {

constexpr int kDoubleDigits = 15;
constexpr int kFloatDigits = 7;
// A 96-bit coefficient has at most 29 digits, so the default precision of "G" cuts nothing from a
// Decimal.
constexpr int kDecimalDigits = 29;
// Bounds the padding that a format item can ask for, in either direction.
constexpr int kMaxFormatWidth = 10'000;

// A number as decimal digits, so that every type is rounded and laid out by the same code.
struct Numeral {
  bool Negative = false;
  // Without leading or trailing zeros; empty for zero.
  std::string Digits;
  // How many digits stand before the point. May be negative, or more than there are.
  int Point = 0;

  // Reads "[-]digits[.digits][e±digits]".
  static Numeral Read(std::string_view text) {
    Numeral numeral;
    numeral.Negative = text.starts_with('-');
    if (numeral.Negative) text.remove_prefix(1);
    if (const std::size_t mark = text.find('e'); mark != std::string_view::npos) {
      numeral.Point = ParseInt32(text.substr(mark + 1));
      text = text.substr(0, mark);
    }
    const std::string all = Replace(text, ".", "");
    const int leadingZeros = Count(all) - Count(TrimStart(all, "0"));
    // The value is 0.Digits times 10^Point. "1250.5" gives "12505" with Point 4, and "0.05" gives
    // "5" with Point 1 - 2 = -1. For zero, Point means nothing, which is why Whole and Fraction
    // test for it.
    numeral.Point += Count(text.substr(0, text.find('.'))) - leadingZeros;
    numeral.Digits = Trim(all, "0");
    return numeral;
  }

  bool IsZero() const { return Digits.empty(); }
  // A negative number that was rounded to zero shows no minus.
  std::string Sign() const { return Negative && !IsZero() ? "-" : ""; }

  // Halves go away from zero.
  void RoundToDigits(int kept) {
    if (kept >= Count(Digits)) return;
    // The first dropped digit decides alone. A negative `kept` means that even this digit lies
    // below the rounding place, so the result is zero.
    const bool up = kept >= 0 && At(Digits, kept) >= '5';
    // Nines that would carry turn into trailing zeros and can go at once: "1996" cut to three
    // digits becomes "199", then "1", then "2". Point stays the same, so 1.996 becomes 2.
    Digits = TrimEnd(FirstCharacters(Digits, kept), up ? "9" : "0");
    // Only nines were kept, or nothing at all, so the carry makes a new leading digit: 9.96 cut to
    // two digits becomes 10.
    if (up && Digits.empty()) {
      Digits = "1";
      ++Point;
    } else if (up) {
      ++Digits.back();
    }
  }
  void RoundToFraction(int places) { RoundToDigits(Point + places); }

  std::string DigitsBetween(int first, int last) const {
    std::string text;
    // Positions outside the digits read as zero, on both sides: "12" with Point 4 has the whole
    // part "1200", and "5" with Point -1 has the fraction "05".
    for (int i = first; i < last; ++i) text += HasIndex(Digits, i) ? At(Digits, i) : '0';
    return text;
  }
  std::string Whole(int minimum) const {
    return PadLeft(DigitsBetween(0, IsZero() ? 0 : Point), minimum, '0');
  }
  std::string Fraction(int minimum) const {
    return PadRight(IsZero() ? "" : DigitsBetween(Point, Count(Digits)), minimum, '0');
  }
};

std::string WithFraction(const std::string& whole, const std::string& fraction) {
  return fraction.empty() ? whole : whole + "." + fraction;
}

std::string WithGroups(std::string whole) {
  // Works from the right, so that each insertion leaves the positions still to come unchanged:
  // 1234567 gets commas at 4 and then at 1.
  for (int at = Count(whole) - 3; at > 0; at -= 3) whole.insert(static_cast<std::size_t>(at), 1, ',');
  return whole;
}

std::string PlainNumeral(const Numeral& numeral) {
  return numeral.Sign() + WithFraction(numeral.Whole(1), numeral.Fraction(0));
}

std::string FixedNumeral(Numeral numeral, int places, bool grouped, std::string_view prefix = {}) {
  numeral.RoundToFraction(places);
  const std::string whole = grouped ? WithGroups(numeral.Whole(1)) : numeral.Whole(1);
  // The sign is asked for after rounding, so -0.004 with two places gives "0.00". It stands before
  // the prefix.
  return numeral.Sign().append(prefix) + WithFraction(whole, numeral.Fraction(places));
}

std::string ScientificNumeral(Numeral numeral, int minimumPlaces, char mark, int exponentDigits) {
  const int exponent = numeral.IsZero() ? 0 : numeral.Point - 1;
  // Puts the first digit alone before the point; the exponent above makes up for it. 1250.5 has
  // Point 4 and becomes 1.2505 with exponent 3.
  numeral.Point = 1;
  return fmt::format("{}{}{}{:+0{}}", numeral.Sign(),
                     WithFraction(numeral.Whole(1), numeral.Fraction(minimumPlaces)), mark, exponent,
                     exponentDigits + 1);
}

// Plain while that takes no more than `precision` digits before the point or three zeros after it.
std::string GeneralNumeral(const Numeral& numeral, int precision, char mark) {
  // 0.0001 has Point -3 and stays plain, while 0.00001 has Point -4 and becomes 1E-05.
  const bool plain = numeral.IsZero() || (numeral.Point > -4 && numeral.Point <= precision);
  return plain ? PlainNumeral(numeral) : ScientificNumeral(numeral, 0, mark, 2);
}

// A format of one letter and an optional precision, such as "n0".
struct LetterFormat {
  char Letter = 'G';
  bool LowerCase = false;
  std::optional<int> Precision;

  // An empty result is no error: it tells the caller to treat the text as a picture. That also
  // happens to a letter with more than two digits, such as "F100".
  static std::optional<LetterFormat> Read(std::string_view format) {
    if (format.empty()) return LetterFormat();
    const char letter = ToUpper(format.substr(0, 1)).front();
    const std::string_view digits = format.substr(1);
    const bool numeric =
        digits.size() <= 2 && digits.find_first_not_of("0123456789") == std::string_view::npos;
    if (letter < 'A' || letter > 'Z' || !numeric) return std::nullopt;
    return LetterFormat{letter, letter != format.front(), TryParseInt32(digits)};
  }

  // Callers test this before Apply, because these formats must not go through the rounding there.
  bool KeepsEveryDigit() const { return Letter == 'R' || (Letter == 'G' && Precision.value_or(0) == 0); }

  std::string Apply(Numeral numeral) const {
    const char mark = LowerCase ? 'e' : 'E';
    switch (Letter) {
      case 'C':
        return FixedNumeral(numeral, Precision.value_or(2), true, "¤");
      case 'F':
      case 'N':
        return FixedNumeral(numeral, Precision.value_or(2), Letter == 'N');
      case 'P':
        // Moving the point multiplies by 100 exactly, so 0.256 prints as "25.60 %".
        numeral.Point += 2;
        return FixedNumeral(numeral, Precision.value_or(2), true) + " %";
      case 'E':
        // The precision of "E" counts the digits after the point, and one more stands before it.
        numeral.RoundToDigits(Precision.value_or(6) + 1);
        return ScientificNumeral(numeral, Precision.value_or(6), mark, 3);
      case 'G':
        numeral.RoundToDigits(Precision.value_or(kDecimalDigits));
        return GeneralNumeral(numeral, Precision.value_or(kDecimalDigits), mark);
      default:
        throw ConversionError(fmt::format("The format '{}' does not suit this number.", Letter));
    }
  }
};

// One section of a picture format such as "#,0.##K".
class NumberPicture {
 public:
  // Reads up to the next unquoted ";" and removes that much from `format`.
  explicit NumberPicture(std::string_view& format) {
    // At most a piece a character, in one allocation.
    pieces.reserve(format.substr(0, format.find(';')).size());
    while (!format.empty()) {
      const char c = format.front();
      format.remove_prefix(1);
      // A quoted or escaped ";" never gets here, since Take removes it together with its quotes or
      // backslash.
      if (c == ';') break;
      empty = false;
      Take(c, format);
    }
    // Commas still pending had no whole place after them, so each divides by a thousand: 1234567
    // drawn with "#,0,K" is 1234.567, rounded to "1,235K".
    shift -= 3 * pendingCommas;
  }

  bool IsEmpty() const { return empty; }

  Numeral Rounded(Numeral numeral) const {
    // The shift must come before the rounding, because the picture's fraction places count digits
    // of the scaled number.
    numeral.Point += shift;
    numeral.RoundToFraction(fractionPlaces);
    return numeral;
  }

  // Without the sign.
  std::string Draw(const Numeral& rounded) const {
    const std::string whole = rounded.Whole(minimumWhole);
    const std::string fraction = rounded.Fraction(minimumFraction);
    std::string text;
    int wholeLeft = Count(whole);
    // The first place also takes the digits for which the picture has no places.
    const auto drawWholeDownTo = [&](int place) {
      for (; wholeLeft > place; --wholeLeft) {
        text += At(whole, Count(whole) - wholeLeft);
        if (grouped && wholeLeft > 1 && wholeLeft % 3 == 1) text += ',';
      }
    };
    // Counts places down through the whole part and on below zero, where -1 is the first fraction
    // digit. Literals between digits fall into line this way: 1234 drawn with "00-00" gives
    // "12-34".
    int place = wholePlaces;
    for (const Piece& piece : pieces) {
      if (piece.Role == PieceRole::Literal) {
        text += piece.Text;
      } else if (piece.Role == PieceRole::Point) {
        // Needed when the picture has no whole places: 12.5 drawn with ".00" still gives "12.50".
        drawWholeDownTo(0);
        // Optional places may leave no fraction, and the point then goes too: 3 drawn with "0.##"
        // is "3".
        if (!fraction.empty()) text += '.';
      } else if (--place >= 0) {
        drawWholeDownTo(place);
      } else if (HasIndex(fraction, -place - 1)) {
        text += At(fraction, -place - 1);
      }
    }
    return text;
  }

 private:
  enum class PieceRole { Literal, Digit, Point };
  struct Piece {
    PieceRole Role;
    std::string Text;
  };

  void Take(char c, std::string_view& rest) {
    if (c == '0' || c == '#') {
      TakeDigit(c == '0');
    } else if (c == '.') {
      if (!std::exchange(afterPoint, true)) pieces.push_back({PieceRole::Point, {}});
    } else if (c == ',') {
      // A comma before the first digit place or after the point has no effect.
      if (!afterPoint && wholePlaces > 0) ++pendingCommas;
    } else if (c == '\\' || c == '\'' || c == '"') {
      // A backslash takes one character, a quote everything up to its partner. Without a closing
      // quote the rest of the format is literal, and the min below keeps the removal within the
      // text.
      const std::string_view literal = rest.substr(0, c == '\\' ? 1 : rest.find(c));
      pieces.push_back({PieceRole::Literal, std::string(literal)});
      rest.remove_prefix(std::min(rest.size(), literal.size() + (c != '\\')));
    } else {
      if (c == '%') shift += 2;
      pieces.push_back({PieceRole::Literal, std::string(1, c)});
    }
  }

  void TakeDigit(bool required) {
    pieces.push_back({PieceRole::Digit, {}});
    if (afterPoint) {
      ++fractionPlaces;
      // A required place also forces those between it and the point: "0.0#0" always shows three.
      if (required) minimumFraction = fractionPlaces;
      return;
    }
    ++wholePlaces;
    // Once a "0" has been seen, each later whole place is required as well, so "0##" shows at
    // least three digits.
    if (required || minimumWhole > 0) ++minimumWhole;
    // Commas between places ask for groups; those after the last place divide by a thousand each.
    if (std::exchange(pendingCommas, 0) > 0) grouped = true;
  }

  std::vector<Piece> pieces;
  int wholePlaces = 0;
  int minimumWhole = 0;
  int fractionPlaces = 0;
  int minimumFraction = 0;
  int pendingCommas = 0;
  int shift = 0;
  bool afterPoint = false;
  bool grouped = false;
  bool empty = true;
};

// The three sections of a picture format, in the order that they are written.
struct PictureSections {
  // Each picture cuts its own section off the same `format`, and members are initialized in the
  // order of their declaration. Reordering the fields below would swap the sections.
  explicit PictureSections(std::string_view format) : positive(format), negative(format), zero(format) {}

  NumberPicture positive;
  NumberPicture negative;
  NumberPicture zero;
};

// A meter or ticker formats its amount every frame: each thread keeps the pictures it read last, so that a
// format in use is read once and drawing its number allocates nothing for the picture.
const PictureSections& SectionsOf(std::string_view format) {
  constexpr std::size_t kKeptPictures = 16;
  thread_local std::vector<std::pair<std::string, PictureSections>> kept = [] {
    std::vector<std::pair<std::string, PictureSections>> pictures;
    pictures.reserve(kKeptPictures);
    return pictures;
  }();
  for (const auto& [text, sections] : kept) {
    if (text == format) return sections;
  }
  // Drops the picture read longest ago, not the one used least. The list never outgrows its
  // reserved space, but the erase moves entries, so a returned reference holds only until this
  // thread reads another new format.
  if (kept.size() == kKeptPictures) kept.erase(kept.begin());
  return kept.emplace_back(std::string(format), PictureSections(format)).second;
}

std::string PictureNumeral(const Numeral& numeral, std::string_view format) {
  const auto& [positive, negative, zero] = SectionsOf(format);
  // A negative section draws without a sign and has to show one itself: -5 with "0;(0)" gives
  // "(5)".
  const bool ownNegative = numeral.Negative && !negative.IsEmpty();
  const Numeral rounded = (ownNegative ? negative : positive).Rounded(numeral);
  // Zero is judged after rounding, so -0.3 with "0;(0);none" uses the third section.
  if (rounded.IsZero()) return (zero.IsEmpty() ? positive : zero).Draw(rounded);
  return ownNegative ? negative.Draw(rounded) : rounded.Sign() + positive.Draw(rounded);
}

template <class Integer>
std::string FormatInteger(Integer value, std::string_view format) {
  if (format.empty()) return fmt::to_string(value);
  const auto letter = LetterFormat::Read(format);
  const Numeral numeral = Numeral::Read(fmt::to_string(value));
  if (!letter) return PictureNumeral(numeral, format);
  if (letter->KeepsEveryDigit()) return PlainNumeral(numeral);
  if (letter->Letter == 'D')
    return numeral.Sign() + numeral.Whole(std::max(1, letter->Precision.value_or(1)));
  if (letter->Letter != 'X') return letter->Apply(numeral);
  // Negative numbers show their two's complement at the width of their type, so a 32-bit -1 gives
  // eight f digits.
  const std::string hex = fmt::format("{:x}", static_cast<std::make_unsigned_t<Integer>>(value));
  return PadLeft(letter->LowerCase ? hex : ToUpper(hex), letter->Precision.value_or(0), '0');
}

template <class Real>
std::string FormatReal(Real value, std::string_view format, int reliableDigits) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  const auto letter = LetterFormat::Read(format);
  if (letter && letter->KeepsEveryDigit()) {
    const Numeral shortest = Numeral::Read(fmt::to_string(value));
    // Raising the limit to the number of digits keeps a long number plain if its point lies within
    // them. For a double, 1e14 has Point 15 and stays plain, while 1e15 becomes 1E+15.
    return GeneralNumeral(shortest, std::max(reliableDigits, Count(shortest.Digits)),
                          letter->LowerCase ? 'e' : 'E');
  }
  // Cutting to the reliable digits first makes 1.15, which is stored as 1.1499…, round up.
  const int digits = letter && letter->Letter == 'G' ? letter->Precision.value_or(0) : 0;
  // Only "G" can ask for more than the reliable digits; other formats fill further places with
  // zeros. One is taken off because the precision of "e" leaves out the first digit.
  const Numeral numeral = Numeral::Read(fmt::format("{:.{}e}", value, std::max(digits, reliableDigits) - 1));
  return letter ? letter->Apply(numeral) : PictureNumeral(numeral, format);
}

// `item` is what stands between the braces.
std::string FormatItem(std::string_view item, std::span<const FormatArgument> arguments) {
  const std::size_t colon = item.find(':');
  const std::string_view head = item.substr(0, colon);
  // The comma is looked for before the colon only, since a picture such as "#,0" has commas of its
  // own.
  const std::size_t comma = head.find(',');
  const auto index = TryParseInt32(head.substr(0, comma));
  const auto width = comma == std::string_view::npos ? 0 : TryParseInt32(head.substr(comma + 1));
  if (!index || !HasIndex(arguments, *index) || !width || *width > kMaxFormatWidth ||
      *width < -kMaxFormatWidth) {
    throw ConversionError(fmt::format("The format item '{{{}}}' is malformed or has no argument.", item));
  }
  const std::string text =
      At(arguments, *index).Print(colon == std::string_view::npos ? "" : item.substr(colon + 1));
  // A negative width aligns to the left. The range check above makes the negation harmless.
  return *width < 0 ? PadRight(text, -*width) : PadLeft(text, *width);
}

}  // namespace

std::string FormatNumber(std::int32_t value, std::string_view format) {
  return FormatInteger(value, format);
}

std::string FormatNumber(std::int64_t value, std::string_view format) {
  return FormatInteger(value, format);
}

std::string FormatNumber(std::uint64_t value, std::string_view format) {
  return FormatInteger(value, format);
}

std::string FormatNumber(float value, std::string_view format) {
  return FormatReal(value, format, kFloatDigits);
}

std::string FormatNumber(double value, std::string_view format) {
  return FormatReal(value, format, kDoubleDigits);
}

std::string FormatNumber(const Decimal& value, std::string_view format) {
  const auto letter = LetterFormat::Read(format);
  // The Decimal's own text keeps trailing zeros, which a Numeral would lose: 1.50 stays "1.50".
  if (letter && letter->KeepsEveryDigit()) return value.ToString();
  const Numeral numeral = Numeral::Read(value.ToString());
  return letter ? letter->Apply(numeral) : PictureNumeral(numeral, format);
}

std::string FormatPlain(double value) {
  // Never uses an exponent: 1e20 is written out with all its zeros. Infinity and NaN have no
  // digits to read and get their names from FormatNumber.
  return std::isfinite(value) ? PlainNumeral(Numeral::Read(fmt::to_string(value))) : FormatNumber(value);
}

std::string FormatValue(const Value& value, std::string_view format) {
  // The format applies to numbers only; null and absent values give empty text, and arrays and
  // maps become JSON.
  switch (value.GetKind()) {
    case Value::Kind::Absent:
    case Value::Kind::Null:
      return {};
    case Value::Kind::Bool:
      return ToText(value.ToBool());
    case Value::Kind::Int32:
      return FormatNumber(value.ToInt32(), format);
    case Value::Kind::Int64:
      return FormatNumber(value.ToInt64(), format);
    case Value::Kind::Double:
      return FormatNumber(value.ToDouble(), format);
    case Value::Kind::Decimal:
      return FormatNumber(value.ToDecimal(), format);
    case Value::Kind::Text:
      return value.Text();
    case Value::Kind::Array:
    case Value::Kind::Map:
      break;
  }
  return ToJson(value);
}

std::string FormatArguments(std::string_view format, std::span<const FormatArgument> arguments) {
  std::string text;
  for (std::size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    if (c != '{' && c != '}') {
      text += c;
    } else if (i + 1 < format.size() && format[i + 1] == c) {
      // A doubled brace stands for one: this step skips the first and the loop skips the second.
      text += format[i++];
    } else {
      // The item ends at the first closing brace, even one inside a quoted part of its picture.
      const std::size_t close = format.find('}', i);
      if (c == '}' || close == std::string_view::npos) {
        throw ConversionError(fmt::format("The format '{}' has an unmatched brace.", format));
      }
      text += FormatItem(format.substr(i + 1, close - i - 1), arguments);
      i = close;
    }
  }
  return text;
}

std::string FormatValues(std::string_view format, std::span<const Value> arguments) {
  const std::vector<FormatArgument> erased(arguments.begin(), arguments.end());
  return FormatArguments(format, erased);
}

}  // namespace Core
