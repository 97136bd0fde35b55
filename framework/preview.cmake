# The report preview window: the page viewer with its toolbar, page field, zoom list and shortcuts.
add_library(framework_preview STATIC
    ${CMAKE_CURRENT_LIST_DIR}/U_Preview7.cpp
)
set_target_properties(framework_preview PROPERTIES AUTOMOC ON)
target_include_directories(framework_preview PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(framework_preview PUBLIC platform_report_viewer framework_numedit platform_ui Qt6::Widgets)
