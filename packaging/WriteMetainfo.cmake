# Writes the AppStream metainfo from its template, with the screenshots at the web address
# where docs/screenshots/ is published:
#   cmake -DTEMPLATE=… -DOUTPUT=… -DAPP_ID=… -DMIME_TYPE=… -DVERSION=… -DRELEASE_DATE=…
#         -DSCREENSHOTS_URL=… -DSCREENSHOTS_DIR=… -P WriteMetainfo.cmake
cmake_minimum_required(VERSION 3.25)

# file name, English caption, Czech caption; the first is the default screenshot
set(screenshots
  "mainwindow-en.png|The outline of areas, goals, projects, tasks and ideas|Přehled oblastí, cílů, projektů, úkolů a nápadů"
  "mainwindow-todo-en.png|What can be done now, the most important first|Co můžete udělat teď, nejdůležitější nahoře"
  "mainwindow-cs.png|The window in Czech|Okno v češtině"
  "mainwindow-dark.png|The dark colour scheme|Tmavé barevné schéma"
  "print-en.png|Printing any list, on paper or into a PDF file|Tisk kteréhokoli seznamu na papír nebo do souboru PDF"
  "settings-contexts-en.png|Contexts: places, people, computers and phones, and which include which|Kontexty: místa, osoby, počítače a telefony a které zahrnují které")

if(NOT SCREENSHOTS_URL MATCHES "^https://")
  message(FATAL_ERROR "The screenshots need a web address (https://), not \"${SCREENSHOTS_URL}\"")
endif()
string(REGEX REPLACE "/+$" "" base "${SCREENSHOTS_URL}")
set(SCREENSHOTS "  <screenshots>\n")
set(type " type=\"default\"")
foreach(entry IN LISTS screenshots)
  string(REPLACE "|" ";" fields "${entry}")
  list(GET fields 0 file)
  list(GET fields 1 caption)
  list(GET fields 2 captionCs)
  if(NOT EXISTS "${SCREENSHOTS_DIR}/${file}")
    message(FATAL_ERROR "No screenshot ${SCREENSHOTS_DIR}/${file}")
  endif()
  string(APPEND SCREENSHOTS
    "    <screenshot${type}>\n"
    "      <caption>${caption}</caption>\n"
    "      <caption xml:lang=\"cs\">${captionCs}</caption>\n"
    "      <image>${base}/${file}</image>\n"
    "    </screenshot>\n")
  set(type "")
endforeach()
string(APPEND SCREENSHOTS "  </screenshots>")

configure_file("${TEMPLATE}" "${OUTPUT}" @ONLY)
