# Turns a compile database into one clang++ syntax-only command per line.
#   cmake -DDB=build/compile_commands.json -DOUT=list -P scripts/clang-check.cmake
# A shared precompiled header of the build (GCC's, which clang cannot read)
# becomes a clang one: the commands that make those go to OUT.pch, to run
# first, and the units that include the header read clang's instead.
file(READ "${DB}" json)
string(JSON count LENGTH "${json}")
set(out "")
set(pch "")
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
    if(file MATCHES "/cmake_pch\\.hxx\\.cxx$")
      # Made from the header itself, with the same flags as its users.
      string(REGEX REPLACE "\\.cxx$" "" header "${file}")
      string(REGEX REPLACE " -x c\\+\\+-header .*$" "" cmd "${cmd}")
      string(APPEND pch "cd '${dir}' && ${cmd} -w -x c++-header '${header}' -o '${header}.clang.pch'\n")
      continue()
    endif()
    string(REGEX REPLACE " -include ([^ ]+/cmake_pch\\.hxx)( |$)" " -include-pch \\1.clang.pch\\2" cmd "${cmd}")
    string(APPEND out "cd '${dir}' && ${cmd} -fsyntax-only -w\n")
  endforeach()
endif()
file(WRITE "${OUT}" "${out}")
file(WRITE "${OUT}.pch" "${pch}")
