# One library per layer. A layer's sources are every .cpp/.h in its folder (and in the
# sub-folders named with SUBDIRS), so adding a file needs no edit here.
set(SENVORA_WARNINGS -Wall -Wextra -Wshadow -Wno-unused-parameter)
# GCC 12, optimising, takes a std::string assigned from a literal for an overlapping copy
# (GCC bug 105329); that false alarm would stop an optimised build whose warnings are errors.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    list(APPEND SENVORA_WARNINGS $<$<NOT:$<CONFIG:Debug>>:-Wno-restrict>)
endif()

function(senvora_layer name)
    cmake_parse_arguments(ARG "" "" "SUBDIRS;DEPS" ${ARGN})
    set(patterns ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    foreach(sub ${ARG_SUBDIRS})
        list(APPEND patterns ${CMAKE_CURRENT_SOURCE_DIR}/${sub}/*.cpp
             ${CMAKE_CURRENT_SOURCE_DIR}/${sub}/*.h)
    endforeach()
    file(GLOB sources CONFIGURE_DEPENDS ${patterns})
    list(FILTER sources INCLUDE REGEX "\\.cpp$")
    if(NOT sources)
        # A layer whose first code has not arrived yet.
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
        target_link_libraries(${name} INTERFACE ${ARG_DEPS})
        return()
    endif()
    file(GLOB sources CONFIGURE_DEPENDS ${patterns})
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    target_compile_options(${name} PRIVATE ${SENVORA_WARNINGS})
endfunction()

# One GoogleTest executable per test folder (and the sub-folders named with SUBDIRS); GUI
# selects the QApplication test main.
function(senvora_test name)
    cmake_parse_arguments(ARG "GUI" "TIMEOUT" "SUBDIRS;DEPS" ${ARGN})
    set(patterns ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    foreach(sub ${ARG_SUBDIRS})
        list(APPEND patterns ${CMAKE_CURRENT_SOURCE_DIR}/${sub}/*.cpp
             ${CMAKE_CURRENT_SOURCE_DIR}/${sub}/*.h)
    endforeach()
    file(GLOB sources CONFIGURE_DEPENDS ${patterns})
    if(NOT sources)
        return()
    endif()
    add_executable(${name} ${sources})
    if(ARG_GUI)
        target_link_libraries(${name} PRIVATE senvora_test_main_gui)
    else()
        target_link_libraries(${name} PRIVATE senvora_test_main_core)
    endif()
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock)
    target_compile_options(${name} PRIVATE ${SENVORA_WARNINGS})
    target_compile_definitions(${name} PRIVATE
        SENVORA_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
        SENVORA_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures")
    set(properties ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    if(ARG_TIMEOUT)
        list(APPEND properties TIMEOUT ${ARG_TIMEOUT})
    endif()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${properties})
endfunction()
