# Writes a source file that registers a service address table's text under
# RECURSO (the built-in table a file beside the program may replace).
# Parameters: INPUT, OUTPUT, RECURSO, HEADER (included), NAMESPACE, FUNCAO.
file(READ ${INPUT} TEXTO)
string(REPLACE "\r" "" TEXTO "${TEXTO}")
file(WRITE ${OUTPUT}.tmp
"// Generated from ${RECURSO}.ini at build time.\n"
"#include <fiscal/dfe/recursos.h>\n"
"#include <${HEADER}>\n"
"namespace ${NAMESPACE} {\n"
"namespace {\n"
"constexpr const char kTexto[] = R\"OrviServicos(${TEXTO})OrviServicos\";\n"
"}\n"
"void ${FUNCAO}() {\n"
"  static const bool registrado = (dfe::RegistrarRecurso(\"${RECURSO}\", {kTexto, sizeof kTexto - 1}), true);\n"
"  (void)registrado;\n"
"}\n"
"}  // namespace ${NAMESPACE}\n")
file(COPY_FILE ${OUTPUT}.tmp ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.tmp)
