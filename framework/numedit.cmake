# Numeric edit control: the text rules apart from the widget that wires them to its events.
add_library(framework_numedit STATIC
    ${CMAKE_CURRENT_LIST_DIR}/NumEdit.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NumEditText.cpp
)
target_include_directories(framework_numedit PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(framework_numedit PUBLIC platform_ui Qt6::Widgets)
set_target_properties(framework_numedit PROPERTIES AUTOMOC ON)
