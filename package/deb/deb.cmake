# The Debian packages that `cpack -G DEB` makes in the build folder: brevio (the program, its menu entry, icon,
# manual page, AppStream metadata and the registration of its ODBC driver) and brevio-centre-sim (the simulated
# centre), laid out as Debian's policy and its checker, lintian, want them.

# The address that apt, lintian and bug reports show: "Name <user@domain>", a domain that reaches mail. The default
# is in the documentation domain, which routes nowhere and so never reaches a stranger.
set(BREVIO_PACKAGE_MAINTAINER "Brevio <brevio@example.org>" CACHE STRING
    "Maintainer of the Debian packages, as \"Name <user@domain>\"")
if(NOT BREVIO_PACKAGE_MAINTAINER MATCHES "^[^<>@]*[^<>@ ] <[^<>@ ]+@[^<>@ ]+[.][^<>@ .]+>$")
  message(FATAL_ERROR "BREVIO_PACKAGE_MAINTAINER must read \"Name <user@domain>\", not \"${BREVIO_PACKAGE_MAINTAINER}\"")
endif()
set(BREVIO_PACKAGE_HOMEPAGE "https://brevio.example.org" CACHE STRING
    "Home page named by the packages and their AppStream metadata; its docs/main-window.png is the screenshot")

# The first packaging of this version; the Debian revision is what makes changelog.Debian the changelog's name.
set(BREVIO_DEB_VERSION ${PROJECT_VERSION}-1)
# The latest entry of changelog.in, again as AppStream writes a release date.
set(BREVIO_RELEASE_DATE "Sun, 13 Dec 2026 20:00:00 +0000")
string(REGEX MATCH "^[A-Z][a-z][a-z], ([0-9][0-9]) ([A-Z][a-z][a-z]) ([0-9]+) " _ "${BREVIO_RELEASE_DATE}")
set(_day ${CMAKE_MATCH_1})
set(_year ${CMAKE_MATCH_3})
set(_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND _months "${CMAKE_MATCH_2}" _month)
math(EXPR _month "${_month} + 1")
if(_month EQUAL 0)
  message(FATAL_ERROR "BREVIO_RELEASE_DATE is not a changelog date: ${BREVIO_RELEASE_DATE}")
elseif(_month LESS 10)
  set(_month 0${_month})
endif()
set(BREVIO_RELEASE_DAY "${_year}-${_month}-${_day}")

set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(deb ${CMAKE_CURRENT_LIST_DIR})
set(out ${CMAKE_CURRENT_BINARY_DIR}/deb)
file(MAKE_DIRECTORY ${out}/bin ${out}/lib)

# The program has a folder of its own, since its configuration file sits next to it; that file is a link to the
# one the administrator writes in /etc, which no package ships. A link within /usr is relative, one across
# top-level folders absolute, as the policy asks.
install(TARGETS brevio RUNTIME DESTINATION usr/lib/brevio COMPONENT product)
file(CREATE_LINK ../lib/brevio/brevio ${out}/bin/brevio SYMBOLIC)
install(FILES ${out}/bin/brevio DESTINATION usr/bin COMPONENT product)
file(CREATE_LINK /etc/brevio/brevio.INI ${out}/lib/brevio.INI SYMBOLIC)
install(FILES ${out}/lib/brevio.INI DESTINATION usr/lib/brevio COMPONENT product)
install(DIRECTORY DESTINATION etc/brevio COMPONENT product)
install(FILES ${deb}/brevio.desktop DESTINATION usr/share/applications COMPONENT product)
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/brevio.svg DESTINATION usr/share/icons/hicolor/scalable/apps COMPONENT product)
configure_file(${deb}/org.example.brevio.metainfo.xml.in ${out}/org.example.brevio.metainfo.xml @ONLY)
install(FILES ${out}/org.example.brevio.metainfo.xml DESTINATION usr/share/metainfo COMPONENT product)
configure_file(${deb}/odbcinst.ini.in ${out}/odbcinst.ini @ONLY)
install(FILES ${out}/odbcinst.ini DESTINATION usr/share/brevio COMPONENT product)
configure_file(${deb}/prerm.in ${out}/prerm @ONLY)

install(TARGETS brevio-centre-sim RUNTIME DESTINATION usr/bin COMPONENT sim)

# Manual pages and the changelog go compressed as gzip -9n: smallest, and without the name and time that would
# make two builds of the same files differ.
find_program(BREVIO_GZIP gzip REQUIRED)
configure_file(${deb}/changelog.in ${out}/changelog.Debian @ONLY)
set(compressed)
foreach(item "${out}/changelog.Debian" "${CMAKE_CURRENT_SOURCE_DIR}/man/brevio.1"
    "${CMAKE_CURRENT_SOURCE_DIR}/man/brevio-centre-sim.1")
  get_filename_component(name ${item} NAME)
  add_custom_command(OUTPUT ${out}/${name}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${item} ${out}/gz/${name}
    COMMAND ${BREVIO_GZIP} -9nf ${out}/gz/${name}
    COMMAND ${CMAKE_COMMAND} -E rename ${out}/gz/${name}.gz ${out}/${name}.gz
    DEPENDS ${item} VERBATIM)
  list(APPEND compressed ${out}/${name}.gz)
endforeach()
add_custom_target(brevio_deb_files ALL DEPENDS ${compressed})
install(FILES ${out}/brevio.1.gz DESTINATION usr/share/man/man1 COMPONENT product)
install(FILES ${out}/brevio-centre-sim.1.gz DESTINATION usr/share/man/man1 COMPONENT sim)
foreach(component product sim)
  set(package brevio)
  if(component STREQUAL sim)
    set(package brevio-centre-sim)
  endif()
  install(FILES ${deb}/copyright ${out}/changelog.Debian.gz DESTINATION usr/share/doc/${package} COMPONENT ${component})
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /)
set(CPACK_COMPONENTS_ALL product sim)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SOURCE brevio)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${BREVIO_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${BREVIO_PACKAGE_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
# The libraries the executables link, with their versions, as dpkg-shlibdeps reads them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

set(CPACK_DEBIAN_PRODUCT_PACKAGE_NAME brevio)
# What no linked library names: the toolkit's Portuguese texts, the platform plugins that draw the window, the
# faces the look measures its columns with, the SQL Server driver and the driver manager's tool that registers it.
set(CPACK_DEBIAN_PRODUCT_PACKAGE_DEPENDS "qt6-translations-l10n, qt6-qpa-plugins, fonts-crosextra-carlito, \
fonts-liberation2, tdsodbc, unixodbc, odbcinst")
# The face for the characters that Carlito and Liberation lack; the demo centre and FreeTDS's own client, to try
# a server by hand.
set(CPACK_DEBIAN_PRODUCT_PACKAGE_RECOMMENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PRODUCT_PACKAGE_SUGGESTS "brevio-centre-sim, freetds-bin")
set(CPACK_DEBIAN_PRODUCT_PACKAGE_CONTROL_EXTRA ${deb}/postinst ${out}/prerm ${deb}/postrm)
set(CPACK_DEBIAN_PRODUCT_DESCRIPTION "consulta de viagens da central de rastreamento e risco
O Brevio mostra ao operador de uma central de rastreamento de veículos e
gerenciamento de risco de cargas o que aconteceu numa viagem ou com uma placa:
os eventos, as respostas automáticas, os documentos baixados, o histórico e a
regra de GR, lidos do SQL Server da central pelo unixODBC e pelo FreeTDS.
.
O administrador escreve o arquivo de configuração /etc/brevio/brevio.INI, que
nenhum pacote traz: ele nomeia o servidor da central e o seu login.")

set(CPACK_DEBIAN_SIM_PACKAGE_NAME brevio-centre-sim)
set(CPACK_DEBIAN_SIM_PACKAGE_SUGGESTS "brevio, freetds-bin")
set(CPACK_DEBIAN_SIM_DESCRIPTION "simulated tracking centre database server for Brevio
A server that speaks SQL Server's protocol (TDS 7.4) on loopback and answers
the statements Brevio sends from SQLite databases. With --demo it first writes
a deterministic demo centre, with its trips, events and a configuration file
for Brevio, to try and demonstrate the program.")
