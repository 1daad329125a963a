#pragma once
// Checks an XML text against an official schema with xmllint (libxml2's own
// command-line tool). Empty result: valid; "skip: ..." when the tool or the
// schema package is missing; otherwise xmllint's complaint.

#include <fiscal/nfe/tests/schemafolder.h>
#include <platform/sys/paths.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fiscal::dfe::testing {

// The newest NF-e schema package, with a trailing "/", or empty.
inline std::string PastaSchemasNFe() {
  const std::string pasta = fiscal::nfe::testing::NewestSchemaFolder();
  return pasta.empty() ? pasta : pasta + "/";
}

inline std::string ValidarComXmllint(const std::string& xml, const std::string& schema) {
  if (std::system("command -v xmllint >/dev/null 2>&1") != 0) return "skip: xmllint not installed";
  const std::string pasta = PastaSchemasNFe();
  if (pasta.empty() || !std::filesystem::exists(pasta + schema)) return "skip: schema " + schema + " not found";
  platform::sys::TempFolder tmp("xmllint");
  const std::string arquivo = tmp.File("doc.xml"), saida = tmp.File("out.txt");
  std::ofstream(arquivo, std::ios::binary) << xml;
  const std::string cmd = "xmllint --noout --schema '" + pasta + schema + "' '" + arquivo + "' >'" + saida + "' 2>&1";
  if (std::system(cmd.c_str()) == 0) return {};
  std::ifstream in(saida);
  std::string texto((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return texto.empty() ? "xmllint failed" : texto;
}

}  // namespace fiscal::dfe::testing
