# cmake -DSRC=<messages.txt> -DOUT=<file.cpp> -DNOME=<variable> -P embutir_mensagens.cmake
# A message table (one message a line, the line number being the code from 0) as a
# raw string literal in namespace devices::ecf.
file(READ "${SRC}" text)
set(out "// Generated from ${SRC} by embutir_mensagens.cmake.\nnamespace devices::ecf {\n")
string(APPEND out "extern const char* const ${NOME};\nconst char* const ${NOME} = R\"mvmsg(${text})mvmsg\";\n}\n")
file(WRITE "${OUT}.tmp" "${out}")
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different "${OUT}.tmp" "${OUT}")
file(REMOVE "${OUT}.tmp")
