find_package(Qt6 REQUIRED COMPONENTS Test)
add_executable(numedit_tests
    ${CMAKE_CURRENT_LIST_DIR}/NumEditTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NumEditTestMain.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NumEditTextTest.cpp
)
target_link_libraries(numedit_tests PRIVATE row_names framework_numedit Qt6::Test GTest::gtest)
gtest_discover_tests(numedit_tests PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
