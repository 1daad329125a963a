#pragma once
// Checks an XML text against an official schema with xmllint (libxml2's own
// command-line tool). Empty result: valid; "skip: ..." when the tool or the
// schema package is missing; otherwise xmllint's complaint.

#include <platform/sys/paths.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fiscal::dfe::testing {

// The newest NF-e schema package under $MV_SHARED_DATA/schemas/nfe, or empty.
inline std::string PastaSchemasNFe() {
  const char* shared = std::getenv("MV_SHARED_DATA");
  if (!shared) return {};
  std::filesystem::path base = std::filesystem::path(shared) / "schemas" / "nfe";
  std::string melhor;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(base, ec))
    if (e.is_directory() && e.path().filename().string().rfind("PL_", 0) == 0 && e.path().string() > melhor)
      melhor = e.path().string();
  return melhor.empty() ? melhor : melhor + "/";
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
