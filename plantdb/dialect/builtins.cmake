# SQLite functions with Oracle's meaning, and the number and date format models they use.
add_library(plantdb_builtins STATIC
    ${CMAKE_CURRENT_LIST_DIR}/Builtins.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DateFormat.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NumberFormat.cpp
)
target_link_libraries(plantdb_builtins PUBLIC plantdb_base SQLite::SQLite3 PRIVATE Qt6::Core)
