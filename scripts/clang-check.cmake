# Turns a compile database into one clang++ syntax-only command per line.
#   cmake -DDB=build/compile_commands.json -DOUT=list -P scripts/clang-check.cmake
file(READ "${DB}" json)
string(JSON count LENGTH "${json}")
set(out "")
if(count GREATER 0)
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    string(JSON dir GET "${json}" ${i} directory)
    string(JSON cmd GET "${json}" ${i} command)
    string(JSON file GET "${json}" ${i} file)
    # Generated code (moc output, embedded resources) is Qt's, and the
    # headers the moc output includes are checked with their sources.
    if(file MATCHES "mocs_compilation[^/]*\\.cpp$|/qrc_[^/]*\\.cpp$")
      continue()
    endif()
    # The first word is the compiler the build used.
    string(REGEX REPLACE "^[^ ]+" "clang++" cmd "${cmd}")
    string(APPEND out "cd '${dir}' && ${cmd} -fsyntax-only -w\n")
  endforeach()
endif()
file(WRITE "${OUT}" "${out}")
