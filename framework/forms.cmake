# The base form of every framework form and the report request form derived from it.
add_library(framework_forms STATIC
    ${CMAKE_CURRENT_LIST_DIR}/C_Global_Form7.cpp
    ${CMAKE_CURRENT_LIST_DIR}/C_Print_Form7.cpp
)
set_target_properties(framework_forms PROPERTIES AUTOMOC ON)
target_include_directories(framework_forms PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(framework_forms PUBLIC platform_ui platform_data)
