// The document list's checks (signature, business rules), insertion and
// stream loading, and the component's schema names.
#include "orvinfe.h"

#include <fiscal/dfe/fusohorario.h>
#include <fiscal/nfe/rules/validarregras.h>

#include <platform/sys/paths.h>
#include <platform/util/text.h>

#include <algorithm>
#include <cstdio>
#include <istream>
#include <iterator>

namespace fiscal::nfe {

bool NotaFiscal::Cancelada() const { return TOrviNFe::CstatCancelada(NFe.procNFe.cStat); }

// Checks the signed text when there is one, otherwise the original. The reason goes to
// erroValidacao_ only on failure, so it has meaning only after a false result.
bool NotaFiscal::VerificarAssinatura() {
  const std::string& xml = xmlAssinado_.empty() ? xmlOriginal_ : xmlAssinado_;
  std::string msg;
  bool ok = false;
  if (xml.find("<NFe") == std::string::npos)
    msg = "NFe não encontrada no XML";
  else
    ok = owner_.SSL().VerificarAssinatura(xml, msg, "infNFe");
  if (!ok) erroValidacao_ = "Falha na validação da assinatura da nota: " + std::to_string(NFe.Ide.nNF) + "\r\n" + msg;
  return ok;
}

bool NotaFiscal::ValidarRegrasdeNegocios() {
  const TConfiguracoesNFe& c = owner_.Configuracoes();
  // The time zone must be configured before DataHoraNoFusoConfigurado is called below, since the
  // rules are checked against the current time in that zone.
  dfe::ConfigurarFusoHorario(c.WebServices().TimeZoneConf);
  TNFeValidarRegras regras(NFe);
  regras.setAmbiente(c.WebServices().Ambiente);
  regras.settpEmis(c.Geral().FormaEmissaoCodigo());
  regras.setCodigoUF(c.WebServices().UFCodigo());
  const bool ok = regras.Validar(dfe::DataHoraNoFusoConfigurado(c.WebServices().UFCodigo()));
  erroRegras_ = regras.Erros();
  return ok;
}

NotaFiscal& TNotasFiscais::Insert(int index) {
  // An index out of range is pulled to the nearest end: with 3 documents, -1 inserts at 0 and 9
  // appends at 3. The list holds pointers, so references to the other documents survive the
  // insertion.
  const std::size_t i = static_cast<std::size_t>(std::clamp(index, 0, Count()));
  return **items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(i), std::make_unique<NotaFiscal>(owner_));
}

bool TNotasFiscais::LoadFromStream(std::istream& stream, bool gerarXml) {
  // A stream already read to its end carries failure flags that would make seekg fail, so they are
  // cleared before rewinding.
  stream.clear();
  stream.seekg(0);
  const std::string texto{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
  return LoadFromString(texto, gerarXml);
}

// Goes through the whole list even after a failure, to gather the message of each bad document. An
// empty list counts as a failure here, while ValidarRegrasdeNegocios returns true for one.
bool TNotasFiscais::VerificarAssinatura(std::string& erros) {
  erros.clear();
  if (items_.empty()) {
    erros = "Nenhuma " + owner_.GetNomeModeloDFe() + " carregada";
    return false;
  }
  bool ok = true;
  for (auto& n : items_)
    if (!n->VerificarAssinatura()) {
      ok = false;
      erros += n->ErroValidacao() + "\r\n";
    }
  return ok;
}

bool TNotasFiscais::ValidarRegrasdeNegocios(std::string& erros) {
  erros.clear();
  bool ok = true;
  for (auto& n : items_)
    if (!n->ValidarRegrasdeNegocios()) {
      ok = false;
      // Documents often break the same rule, so a message already contained in the collected text
      // is not added again.
      if (erros.find(n->ErroRegrasdeNegocios()) == std::string::npos) erros += n->ErroRegrasdeNegocios() + "\r\n";
    }
  return ok;
}

// Decides by the first known tag found, in this order. Text with none of them is taken as a
// document, and an event is told apart by its tpEvento.
TSchemaNFe TOrviNFe::IdentificaSchema(const std::string& xml) const {
  if (xml.find("<infNFe") != std::string::npos) return schNfe;
  if (xml.find("<infCanc") != std::string::npos) return schcancNFe;
  if (xml.find("<infInut") != std::string::npos) return schInutNFe;
  if (xml.find("<infEvento") == std::string::npos) return schNfe;
  std::string tipo;
  const std::size_t a = xml.find("<tpEvento>");
  if (a != std::string::npos) {
    const std::size_t b = xml.find("</tpEvento>", a);
    // The opening tag is 10 characters long: in "<tpEvento>110111</tpEvento>" a is 0 and b is 16,
    // which leaves 6 characters. If the closing tag is absent, the rest of the text is taken.
    tipo = platform::util::Trim(xml.substr(a + 10, b == std::string::npos ? std::string::npos : b - a - 10));
  }
  if (tipo == "110111") return schEnvEventoCancNFe;
  if (tipo == "210200" || tipo == "210210" || tipo == "210220" || tipo == "210240") return schEnvConfRecebto;
  if (tipo == "110140") return schEnvEPEC;
  // Any other event type, or an event without tpEvento, ends up here.
  return schEnvCCe;
}

std::string TOrviNFe::GerarNomeArqSchema(TLayOut layout, double versaoServico) {
  const std::string nome = ObterSchemaDoServico(LayOutToServico(layout));
  return nome.empty() ? std::string() : ObterNomeArqSchema(nome, versaoServico);
}

std::string TOrviNFe::GerarNomeArqSchemaEvento(TSchemaNFe schema, double versaoServico) const {
  if (versaoServico == 0) return {};
  char v[32];
  // Two decimals are forced because the file name carries them: version 1 becomes "_v1.00.xsd". A
  // version of 0 has already returned an empty name.
  std::snprintf(v, sizeof v, "%.2f", versaoServico);
  return platform::sys::IncludeTrailingPathDelimiter(Configuracoes().Arquivos().PathSchemas()) +
         TipoEventoToNomeSchema(schema) + (schema == schEnvEPEC ? GetNomeModeloDFe() : std::string()) + "_v" + v +
         ".xsd";
}

}  // namespace fiscal::nfe
