# Tokenizer and parser of the Oracle dialect: statement text -> syntax tree.
add_library(plantdb_parser STATIC
    ${CMAKE_CURRENT_SOURCE_DIR}/Ast.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/Parser.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/Tokenizer.cpp
)
target_link_libraries(plantdb_parser PUBLIC plantdb_base)
