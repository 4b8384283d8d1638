target_sources(${target} PRIVATE ${BRIGHTWELL_GENERATED_DIR}/weft/families/operation_rows.cpp)
