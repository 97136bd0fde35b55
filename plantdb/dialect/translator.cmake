# Binder, rewrites and SQLite printer of the Oracle dialect: translate(text, catalog).
add_library(plantdb_translator STATIC
    ${CMAKE_CURRENT_SOURCE_DIR}/ArithmeticRewrite.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/AstWalk.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/Binder.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/ConcatenationRewrite.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/DateConversionRewrite.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/DecodeRewrite.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/DivisionRewrite.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/EmptyStringRewrite.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/ExpressionTypes.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/FunctionMapping.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/GroupingRules.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/NullOrderingRewrite.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/NumberConversionRewrite.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/Nullability.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/NvlRewrite.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/OracleFunctions.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/OuterJoinRewrite.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/ParameterNumbering.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/SqliteCall.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/SqlitePrinter.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/Translator.cpp
)
target_link_libraries(plantdb_translator PUBLIC plantdb_parser plantdb_catalog)
