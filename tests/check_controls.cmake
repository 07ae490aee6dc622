# Fails when a window of src/forms or src/app looks one of its controls up by
# name (findChild, an EditorForm's control<>() or widget()): a typo there is a
# silent nullptr. The rows of an editor hand their controls to the window
# (TypedRow::into, SideButton::into). PLANTED names one more source file to
# read (the test of this check plants such a lookup).
#
# What truly needs a lookup, with why:
#   src/app/CopiaSicurezzaComandi.cpp - the cancel button of a QProgressDialog,
#       which Qt makes itself and offers no accessor for.
set(allowed "src/app/CopiaSicurezzaComandi.cpp")
file(GLOB_RECURSE files "${SOURCE_DIR}/src/forms/*.cpp" "${SOURCE_DIR}/src/forms/*.h" "${SOURCE_DIR}/src/app/*.cpp"
     "${SOURCE_DIR}/src/app/*.h")
if(PLANTED)
    list(APPEND files "${PLANTED}")
endif()
set(offenders "")
foreach(f ${files})
    file(RELATIVE_PATH relative "${SOURCE_DIR}" "${f}")
    list(FIND allowed "${relative}" kept)
    if(NOT kept EQUAL -1)
        continue()
    endif()
    file(STRINGS "${f}" hits REGEX "findChild(ren)?[ \t]*<|control[ \t]*<[A-Za-z_:]+[ \t]*\\*?>[ \t]*\\(|form\\(\\)->widget\\(")
    if(hits)
        list(APPEND offenders "${relative}: ${hits}")
    endif()
endforeach()
if(offenders)
    string(REPLACE ";" "\n" text "${offenders}")
    message(FATAL_ERROR "Controls looked up by name (take them from the row's into() instead):\n${text}")
endif()
