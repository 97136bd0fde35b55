# Numeric edit control. The text rules are their own target (Qt Core only), apart from the widget that
# wires them to its events.
add_library(framework_numedit_text STATIC ${CMAKE_CURRENT_LIST_DIR}/NumEditText.cpp)
target_include_directories(framework_numedit_text PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(framework_numedit_text PUBLIC Qt6::Core)

add_library(framework_numedit STATIC ${CMAKE_CURRENT_LIST_DIR}/NumEdit.cpp)
target_link_libraries(framework_numedit PUBLIC framework_numedit_text platform_ui Qt6::Widgets)
set_target_properties(framework_numedit PROPERTIES AUTOMOC ON)
