# Options every target of the project carries: strict Qt defines, warnings, sanitizers.
add_library(velkor_options INTERFACE)
target_compile_definitions(velkor_options INTERFACE
    QT_NO_CAST_FROM_BYTEARRAY
    QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
    QT_STRICT_ITERATORS
    QT_DISABLE_DEPRECATED_BEFORE=0x050F00
    QT_FORCE_ASSERTS)
target_compile_options(velkor_options INTERFACE -Wall -Wextra -Wno-unused-parameter)
if(VELKOR_WERROR)
    target_compile_options(velkor_options INTERFACE -Werror)
endif()

# Debian's hardening, for builds of our own as for the package: position-independent
# programs, a stack protector, relocations read-only and bound at start, and checked libc
# calls where the optimiser knows buffer sizes. Those checks need optimisation, and the
# sanitizers check the same calls their own way, so they are left out there.
if(VELKOR_HARDENING)
    set(CMAKE_POSITION_INDEPENDENT_CODE ON)
    include(CheckPIESupported)
    check_pie_supported()
    target_compile_options(velkor_options INTERFACE -fstack-protector-strong)
    target_link_options(velkor_options INTERFACE LINKER:-z,relro LINKER:-z,now)
    if(NOT VELKOR_SANITIZE AND NOT VELKOR_TSAN AND NOT VELKOR_FUZZ)
        target_compile_definitions(velkor_options INTERFACE
            $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)
    endif()
endif()

if(VELKOR_SANITIZE)
    target_compile_options(velkor_options INTERFACE
        -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(velkor_options INTERFACE -fsanitize=address,undefined)
endif()
if(VELKOR_TSAN)
    # The sanitizer sees Qt's own locks (posted events, shared data, a QThread's end) only
    # inside an instrumented QtCore; every program loads that one instead of Debian's.
    set(VELKOR_QTCORE_TSAN_DIR "" CACHE PATH
        "Folder of a QtCore built with ThreadSanitizer, as scripts/qtcore-tsan prints it")
    if(NOT EXISTS "${VELKOR_QTCORE_TSAN_DIR}/libQt5Core.so.5")
        message(FATAL_ERROR "VELKOR_TSAN needs VELKOR_QTCORE_TSAN_DIR, the folder that "
            "scripts/qtcore-tsan prints: without Qt's locks every queued signal looks like a race.")
    endif()
    target_compile_options(velkor_options INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
    # DT_RPATH, unlike RUNPATH, also holds for the libraries a program loads (QtGui, QtWidgets).
    target_link_options(velkor_options INTERFACE -fsanitize=thread
        "LINKER:--disable-new-dtags,-rpath,${VELKOR_QTCORE_TSAN_DIR}")
endif()

# velkor_core_library(NAME SOURCES...): a UI-free static library of one subsystem.
function(velkor_core_library name)
    add_library(${name} STATIC ${ARGN})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC velkor_options Qt5::Core Qt5::Network Threads::Threads)
    set_target_properties(${name} PROPERTIES LINKER_LANGUAGE CXX)
endfunction()

# velkor_gui_library(NAME SOURCES...): widgets of one subsystem, built on the core.
function(velkor_gui_library name)
    add_library(${name} STATIC ${ARGN})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_BINARY_DIR})
    target_link_libraries(${name} PUBLIC velkor_options Qt5::Core Qt5::Gui Qt5::Widgets Qt5::Network)
    set_target_properties(${name} PROPERTIES LINKER_LANGUAGE CXX)
endfunction()
