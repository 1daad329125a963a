#include "dfeservico.h"

#include "distdfeint.h"

#include <platform/util/text.h>

#include <cstdio>

namespace fiscal::dfe {

std::string TextoVersao(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.2f", v);
  return b;
}

std::string DataHoraLog(platform::sys::TDateTime d) {
  return d == 0 ? std::string() : platform::sys::FormatDateTime("dd/mm/yyyy hh:nn:ss", d);
}

std::string SubstituirSemCaixa(const std::string& s, const std::string& de, const std::string& para) {
  const std::string baixo = platform::util::LowerCase(s), d = platform::util::LowerCase(de);
  std::string r;
  std::size_t i = 0;
  for (std::size_t p = baixo.find(d); p != std::string::npos; p = baixo.find(d, p + d.size())) {
    r += s.substr(i, p - i) + para;
    i = p + d.size();
  }
  return r + s.substr(i);
}

std::string MsgInoperante(const std::string& titulo) { return titulo + "\r\n- Inativo ou Inoperante tente novamente."; }

std::string LogDistribuicao(const TRetDistDFeInt& r) {
  return "Versão Layout: " + r.versao + " \r\nAmbiente: " + TipoAmbienteToCodigo(r.tpAmb) +
         " \r\nVersão Aplicativo: " + r.verAplic + " \r\nStatus Código: " + std::to_string(r.cStat) +
         " \r\nStatus Descrição: " + r.xMotivo + " \r\nResposta: " + DataHoraLog(r.dhResp) + " \r\nÚltimo NSU: " +
         r.ultNSU + " \r\nMáximo NSU: " + r.maxNSU + " \r\n";
}

void TDFeServico::Clear() {
  TDFeWebService::Clear();
  Owner().SSL().SetUseCertificateHTTP(true);
}

void TDFeServico::ExtrairRetorno(std::initializer_list<const char*> elementos) {
  FPRetWS.clear();
  for (const char* e : elementos) {
    FPRetWS = ConteudoElemento(FPRetornoWS, e);
    if (!FPRetWS.empty()) break;
  }
}

void TDFeServico::LimparCabecalho(std::string& versao, TOrviTipoAmbiente& tpAmb, std::string& verAplic, int& cStat,
                                  std::string& xMotivo, int& cUF) const {
  versao.clear();
  verAplic.clear();
  xMotivo.clear();
  cStat = 0;
  const TWebServicesConf& ws = Owner().Configuracoes().WebServices();
  tpAmb = ws.Ambiente;
  cUF = ws.UFCodigo();
}

void TDFeServico::LerEnderecoDaTabela(const std::string& modelo, const std::string& uf, TOrviTipoAmbiente tpAmb,
                                      const std::string& servico, double versao, bool comServicoEAcao) {
  FPURL.clear();
  if (comServicoEAcao)
    Owner().LerServicoDeParams(modelo, uf, tpAmb, servico, versao, FPURL, FPServico, FPSoapAction);
  else
    Owner().LerServicoDeParams(modelo, uf, tpAmb, servico, versao, FPURL);
  FPVersaoServico = TextoVersao(versao);
}

}  // namespace fiscal::dfe
