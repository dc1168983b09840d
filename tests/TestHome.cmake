# Every test runs with a home of its own: a folder in the build tree, made afresh when ctest starts,
# that HOME and the XDG base folders name. So no test reads the user's settings or writes into the
# user's home folder (Qt keeps its file dialogs' history in the config folder). Read by CMake when
# it configures and by ctest each time it reads the tests, as no folder can be named per test any
# earlier for the tests GoogleTest programs list when they are built.

# The environment test NAME runs with; its home is a folder of HOMES, RUNTIME Qt's runtime folder.
function(varnel_test_environment out homes runtime name)
  string(REPLACE "/" "-" folder "${name}")
  set(home "${homes}/${folder}")
  set(${out} "QT_QPA_PLATFORM=offscreen" "XDG_RUNTIME_DIR=${runtime}" "HOME=${home}"
             "XDG_CONFIG_HOME=${home}/.config" "XDG_DATA_HOME=${home}/.local/share"
             "XDG_CACHE_HOME=${home}/.cache" "XDG_STATE_HOME=${home}/.local/state" PARENT_SCOPE)
  set(${out}_home "${home}" PARENT_SCOPE)
endfunction()

# Run by ctest: empties HOMES and makes a home there for each test named in ADDED (tests whose
# environment was set when CMake configured) and each test of the GoogleTest programs named in
# PROGRAMS, whose environment is set here.
function(varnel_make_test_homes homes runtime added programs)
  file(REMOVE_RECURSE "${homes}")
  set(folders "${homes}")
  foreach(test IN LISTS added)
    varnel_test_environment(environment "${homes}" "${runtime}" "${test}")
    list(APPEND folders "${environment_home}")
  endforeach()
  foreach(program IN LISTS programs)
    foreach(test IN LISTS ${program}_TESTS)
      varnel_test_environment(environment "${homes}" "${runtime}" "${test}")
      list(APPEND folders "${environment_home}")
      set_tests_properties("${test}" PROPERTIES ENVIRONMENT "${environment}")
    endforeach()
  endforeach()
  file(MAKE_DIRECTORY ${folders})
endfunction()
