# Gives the program folder its archive: copies TEMPLATE to ARCHIVE only when
# ARCHIVE does not exist. An archive that exists holds a user's data and is
# never replaced, whatever its content or age.
#   cmake -DTEMPLATE=archivio-vuoto.mdb -DARCHIVE=archivio.mdb -P copy_archive_if_missing.cmake
if(NOT DEFINED TEMPLATE OR NOT DEFINED ARCHIVE)
    message(FATAL_ERROR "uso: cmake -DTEMPLATE=modello -DARCHIVE=archivio -P copy_archive_if_missing.cmake")
endif()
if(EXISTS "${ARCHIVE}")
    return()
endif()
if(NOT EXISTS "${TEMPLATE}")
    message(FATAL_ERROR "Manca l'archivio consegnato ${TEMPLATE}: ricostruire il programma.")
endif()

# Copied under a temporary name and renamed into place, so an interrupted build
# leaves no half-copied archive that a later build would take for a user's.
set(partial "${ARCHIVE}.nuovo")
file(COPY_FILE "${TEMPLATE}" "${partial}" RESULT failed)
if(NOT failed)
    file(RENAME "${partial}" "${ARCHIVE}" RESULT failed)
endif()
if(failed)
    file(REMOVE "${partial}")
    message(FATAL_ERROR "Impossibile creare ${ARCHIVE} dall'archivio consegnato: ${failed}")
endif()
message(STATUS "Creato ${ARCHIVE} dall'archivio consegnato")
