// libFuzzer target: arbitrary bytes as an NF-e XML, and as a SEFAZ answer
// for the tag reader. Every refusal must be an exception; a crash, a leak or
// a hang is a fault.
#include <fiscal/dfe/leitor.h>
#include <fiscal/nfe/readers/nfexmlreader.h>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

namespace {

void ReadDocument(const std::string& xml) {
  fiscal::nfe::TNFe nfe;
  fiscal::nfe::TNFeXmlReader reader(&nfe);
  reader.Arquivo = xml;
  try {
    reader.LerXml();
  } catch (const std::exception&) {
  }
}

void ReadAnswer(const std::string& xml) {
  fiscal::dfe::TLeitor leitor;
  leitor.Arquivo = xml;
  try {
    if (leitor.rExtrai(1, "protNFe", "", 2).empty()) leitor.rExtrai(1, "infProt");
    leitor.rCampo(fiscal::dfe::tcStr, "xMotivo");
    leitor.rCampo(fiscal::dfe::tcDatHor, "dhRecbto");
    leitor.rCampo(fiscal::dfe::tcDe2, "vNF", "det");
    leitor.rAtributo("Id", "infProt");
    leitor.rCampoCNPJCPF();
  } catch (const std::exception&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string xml(reinterpret_cast<const char*>(data), size);
  ReadDocument(xml);
  ReadAnswer(xml);
  return 0;
}
