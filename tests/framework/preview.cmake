# The preview window, under the offscreen platform.
find_package(Qt6 REQUIRED COMPONENTS Test)
add_executable(framework_preview_tests
    ${CMAKE_CURRENT_LIST_DIR}/PreviewFindTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PreviewOutlineTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PreviewTest.cpp
)
target_link_libraries(framework_preview_tests PRIVATE row_names framework_preview ui_test_main Qt6::Test)
gtest_discover_tests(framework_preview_tests PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
