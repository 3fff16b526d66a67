# Cuts the Kurzanleitung out of the README for the help window, so that it is
# written in one place: the text between the markers <!-- Kurzanleitung -->
# and <!-- /Kurzanleitung -->, without its pictures (the help window shows no
# files and opens no network). Run as: cmake -DREADME=… -DZIEL=… -P kurzanleitung.cmake
file(READ "${README}" text)
string(FIND "${text}" "<!-- Kurzanleitung -->" anfang)
string(FIND "${text}" "<!-- /Kurzanleitung -->" ende)
if(anfang EQUAL -1 OR ende EQUAL -1 OR ende LESS anfang)
    message(FATAL_ERROR "${README}: the markers <!-- Kurzanleitung --> and <!-- /Kurzanleitung --> are missing")
endif()
string(LENGTH "<!-- Kurzanleitung -->" marke)
math(EXPR anfang "${anfang} + ${marke}")
math(EXPR laenge "${ende} - ${anfang}")
string(SUBSTRING "${text}" ${anfang} ${laenge} teil)
string(REGEX REPLACE "\n!\\[[^\n]*\\]\\([^\n]*\\)[^\n]*" "" teil "${teil}")
string(STRIP "${teil}" teil)
file(WRITE "${ZIEL}.neu" "${teil}\n")
file(COPY_FILE "${ZIEL}.neu" "${ZIEL}" ONLY_IF_DIFFERENT)
file(REMOVE "${ZIEL}.neu")
