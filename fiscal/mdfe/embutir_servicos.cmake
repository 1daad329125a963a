# Writes a source file that registers the service address table's text
# under "OrviMDFeServicos" (the built-in table a file beside the program
# may replace).
file(READ ${INPUT} TEXTO)
string(REPLACE "\r" "" TEXTO "${TEXTO}")
file(WRITE ${OUTPUT}.tmp
"// Generated from OrviMDFeServicos.ini at build time.\n"
"#include <fiscal/dfe/recursos.h>\n"
"#include <fiscal/mdfe/configuracoesmdfe.h>\n"
"namespace fiscal::mdfe {\n"
"namespace {\n"
"constexpr const char kTexto[] = R\"OrviServicos(${TEXTO})OrviServicos\";\n"
"}\n"
"void RegistrarServicosMDFe() {\n"
"  static const bool registrado = (dfe::RegistrarRecurso(\"OrviMDFeServicos\", {kTexto, sizeof kTexto - 1}), true);\n"
"  (void)registrado;\n"
"}\n"
"}  // namespace fiscal::mdfe\n")
file(COPY_FILE ${OUTPUT}.tmp ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.tmp)
