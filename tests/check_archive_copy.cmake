# Runs the build's archive step, as the build runs it, over the program folders
# a user may have, in WORK_DIR:
# - an archive that exists is kept byte for byte, however it differs from the
#   template and however old it is;
# - a missing one is made from the template, also over the leftover of a copy
#   that was interrupted;
# - with no template the step fails and makes nothing.
# With the Ninja generator it also checks in BUILD_FILE that no build statement
# has an archivio.mdb as its output, so nothing can remake or clean it.

function(run_step template archive result)
    execute_process(COMMAND ${CMAKE_COMMAND} -DTEMPLATE=${template} -DARCHIVE=${archive} -P ${COPY_SCRIPT}
                    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
    set(${result} ${code} PARENT_SCOPE)
    set(step_output "${out}" PARENT_SCOPE)
endfunction()

function(expect_same file expected what)
    if(NOT EXISTS ${file})
        message(SEND_ERROR "${what}: ${file} does not exist")
        return()
    endif()
    file(SHA256 ${file} got)
    file(SHA256 ${expected} want)
    if(NOT got STREQUAL want)
        message(SEND_ERROR "${what}: ${file} differs from ${expected}")
    endif()
endfunction()

if(NOT EXISTS ${TEMPLATE})
    message(FATAL_ERROR "The template ${TEMPLATE} is missing: build the target archivio first")
endif()
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})

# A user's archive: the template with rows added (here bytes appended), older
# than the template, as after a pull that changes the archive maker.
set(folder ${WORK_DIR}/changed)
file(MAKE_DIRECTORY ${folder})
file(COPY_FILE ${TEMPLATE} ${WORK_DIR}/user.mdb)
file(APPEND ${WORK_DIR}/user.mdb "righe della parrocchia")
file(COPY_FILE ${WORK_DIR}/user.mdb ${folder}/archivio.mdb)
execute_process(COMMAND touch -d "2001-01-01 00:00:00" ${folder}/archivio.mdb)
run_step(${TEMPLATE} ${folder}/archivio.mdb code)
if(NOT code EQUAL 0)
    message(SEND_ERROR "changed archive: the step failed: ${step_output}")
endif()
expect_same(${folder}/archivio.mdb ${WORK_DIR}/user.mdb "changed archive")

# An empty file is still the user's: kept as it is.
set(folder ${WORK_DIR}/empty)
file(MAKE_DIRECTORY ${folder})
file(WRITE ${folder}/archivio.mdb "")
run_step(${TEMPLATE} ${folder}/archivio.mdb code)
file(SIZE ${folder}/archivio.mdb size)
if(NOT code EQUAL 0 OR NOT size EQUAL 0)
    message(SEND_ERROR "empty archive: replaced or failed (exit ${code}, ${size} bytes): ${step_output}")
endif()

# A missing archive is made from the template, and the next run keeps it.
set(folder ${WORK_DIR}/missing)
file(MAKE_DIRECTORY ${folder})
run_step(${TEMPLATE} ${folder}/archivio.mdb code)
if(NOT code EQUAL 0)
    message(SEND_ERROR "missing archive: the step failed: ${step_output}")
endif()
expect_same(${folder}/archivio.mdb ${TEMPLATE} "missing archive")
file(APPEND ${folder}/archivio.mdb "righe della parrocchia")
file(COPY_FILE ${folder}/archivio.mdb ${WORK_DIR}/filled.mdb)
run_step(${TEMPLATE} ${folder}/archivio.mdb code)
expect_same(${folder}/archivio.mdb ${WORK_DIR}/filled.mdb "archive filled after the first build")

# The leftover of an interrupted copy is no archive: the step makes a whole one
# and leaves no leftover behind.
set(folder ${WORK_DIR}/interrupted)
file(MAKE_DIRECTORY ${folder})
file(WRITE ${folder}/archivio.mdb.nuovo "SQLite format 3")
run_step(${TEMPLATE} ${folder}/archivio.mdb code)
expect_same(${folder}/archivio.mdb ${TEMPLATE} "interrupted copy")
if(EXISTS ${folder}/archivio.mdb.nuovo)
    message(SEND_ERROR "interrupted copy: the partial file is still there")
endif()

# Without the template the step fails, with a word, and creates nothing.
set(folder ${WORK_DIR}/no-template)
file(MAKE_DIRECTORY ${folder})
run_step(${WORK_DIR}/manca.mdb ${folder}/archivio.mdb code)
if(code EQUAL 0 OR EXISTS ${folder}/archivio.mdb OR NOT step_output MATCHES "Manca l'archivio consegnato")
    message(SEND_ERROR "no template: exit ${code}, output: ${step_output}")
endif()

if(EXISTS ${BUILD_FILE})
    file(STRINGS ${BUILD_FILE} outputs REGEX "^build ([^:]*[ /}])?archivio\\.mdb[ :|]")
    if(outputs)
        message(SEND_ERROR "The build declares archivio.mdb as an output: ${outputs}")
    endif()
endif()
