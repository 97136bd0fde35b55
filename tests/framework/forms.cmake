# The base form and the report request form, under the offscreen platform.
find_package(Qt6 REQUIRED COMPONENTS Test)
add_executable(framework_forms_tests
    ${CMAKE_CURRENT_LIST_DIR}/GlobalForm7Test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PrintForm7Test.cpp
)
target_link_libraries(framework_forms_tests PRIVATE row_names framework_forms ui_test_main Qt6::Test)
gtest_discover_tests(framework_forms_tests PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
