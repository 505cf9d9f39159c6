# How a room becomes a library, and the precompiled headers the rooms share.
#
# The Qt headers dominate every file's compile time, so they are compiled once for the rooms that need Qt Core
# only, once for those above them that need Qt Widgets, and once for the tests; each room reuses its set. A room
# whose compile definitions differ from its set's would silently lose the precompiled header, so settings that
# only one file needs are given to that file alone.

set(BREVIO_PCH_CORE <QString> <QStringList> <QVariant> <QObject> <QDateTime> <QByteArray> <QList>
  <algorithm> <functional> <memory> <optional> <stdexcept> <string> <vector>)
set(BREVIO_PCH_WIDGETS ${BREVIO_PCH_CORE} <QWidget> <QApplication> <QTableView> <QHeaderView> <QLineEdit> <QLabel>
  <QToolButton> <QTabWidget> <QBoxLayout> <QCheckBox> <QAction> <QPainter> <QKeyEvent> <QStyledItemDelegate>)

# The compiler cache would read a whole precompiled header (150 to 250 MB) for every file it looks up, which costs
# more than it saves on a first build. It reads this checksum beside the header instead: what the header is made
# from besides the command line, which the cache weighs itself — the compiler, and the Qt and GoogleTest packages
# (their versions, and their configuration files' dates, which an upgrade changes).
function(brevio_pch_checksum target)
  get_target_property(folder ${target} BINARY_DIR)
  file(TIMESTAMP ${Qt6Core_DIR}/Qt6CoreConfig.cmake qt_date)
  file(TIMESTAMP ${GTest_DIR}/GTestConfig.cmake gtest_date)
  file(WRITE ${folder}/CMakeFiles/${target}.dir/cmake_pch.hxx.gch.sum
    "${CMAKE_CXX_COMPILER_ID} ${CMAKE_CXX_COMPILER_VERSION} Qt ${Qt6Core_VERSION} ${qt_date} GTest ${GTest_VERSION} ${gtest_date}\n")
endfunction()

add_library(brevio_pch_core OBJECT ${CMAKE_CURRENT_LIST_DIR}/pch.cpp)
target_link_libraries(brevio_pch_core PRIVATE Qt6::Core)
target_precompile_headers(brevio_pch_core PRIVATE ${BREVIO_PCH_CORE})

add_library(brevio_pch_widgets OBJECT ${CMAKE_CURRENT_LIST_DIR}/pch.cpp)
target_link_libraries(brevio_pch_widgets PRIVATE Qt6::Widgets)
target_precompile_headers(brevio_pch_widgets PRIVATE ${BREVIO_PCH_WIDGETS})
brevio_pch_checksum(brevio_pch_core)
brevio_pch_checksum(brevio_pch_widgets)

# brevio_room(<target> CORE|WIDGETS <sources...>): a static library for the room in the calling folder; its
# includes are spelled from the project's root ("data/column.h").
function(brevio_room target qt)
  add_library(${target} STATIC ${ARGN})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  # A room compiles as one file: most of a small file's time is loading the precompiled header.
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 0)
  # <windows.h> defines macros (min, max, ERROR…) that must not reach the room's other files.
  if(WIN32)
    foreach(source IN LISTS ARGN)
      if(source MATCHES "_windows\\.cpp$")
        set_source_files_properties(${source} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
      endif()
    endforeach()
  endif()
  if(qt STREQUAL "CORE")
    target_link_libraries(${target} PUBLIC Qt6::Core)
    target_precompile_headers(${target} REUSE_FROM brevio_pch_core)
  else()
    target_link_libraries(${target} PUBLIC Qt6::Widgets)
    target_precompile_headers(${target} REUSE_FROM brevio_pch_widgets)
  endif()
endfunction()

# brevio_feature(<name> <sources...>): a feature's room, brevio_<name>, over the widget kit and the data layer.
function(brevio_feature name)
  brevio_room(brevio_${name} WIDGETS ${ARGN})
  target_link_libraries(brevio_${name} PUBLIC brevio_grid brevio_controls brevio_data)
endfunction()
