#pragma once
// What the services of every document kind (NF-e, NFC-e, MDF-e) share above
// the SOAP call: the certificate on every call, the answer taken out of its
// result element, the address-table lookup, the header fields every answer
// carries, and the status and generic services. Each kind's service base
// derives from TDFeServico and gives its namespaces, service names and
// versions; the status and generic services are put over that base.

#include "consstatserv.h"
#include "dfewebservice.h"
#include "leitor.h"

#include <platform/sys/datetime.h>

#include <cstdint>
#include <initializer_list>
#include <string>

namespace fiscal::dfe {

class TRetDistDFeInt;  // distdfeint.h

// A service version as the table and the headers write it ("4.00").
std::string TextoVersao(double v);
// "dd/mm/yyyy hh:nn:ss" for the logs; empty for zero.
std::string DataHoraLog(platform::sys::TDateTime d);
// Every occurrence of `de`, whatever its case, replaced by `para`.
std::string SubstituirSemCaixa(const std::string& s, const std::string& de, const std::string& para);
// The error text of a service out of reach: the title and "- Inativo ou Inoperante tente novamente.".
std::string MsgInoperante(const std::string& titulo);
// The log of a distribution answer.
std::string LogDistribuicao(const TRetDistDFeInt& r);

// The fields every answer reader has, into the service's fields that keep them.
template <class Resposta>
void CopiarCabecalho(const Resposta& r, std::string& versao, TOrviTipoAmbiente& tpAmb, std::string& verAplic,
                     int& cStat, std::string& xMotivo, int& cUF) {
  versao = r.versao;
  tpAmb = r.tpAmb;
  verAplic = r.verAplic;
  cStat = r.cStat;
  xMotivo = r.xMotivo;
  cUF = r.cUF;
}

// The request of an event call: the caller's events with this call's batch
// number and version, each in the call's environment.
template <class Lote>
void CopiarEventos(const Lote& de, Lote& para, std::int64_t idLote, const std::string& versao,
                   TOrviTipoAmbiente tpAmb) {
  para.idLote = idLote;
  para.Versao = versao;
  for (const auto& item : de.Evento) {
    auto& novo = para.Evento.New();
    novo.InfEvento = item.InfEvento;
    novo.InfEvento.tpAmb = tpAmb;
  }
}

// After a receipt's protocols are written into the documents: `msg` becomes
// `titulo` and a line "<number>-><cStat>-<reason>" per document not confirmed
// (and stays when all were). Whether any document was confirmed.
template <class Lista, class Confirmado, class Numero>
bool ResumirConfirmacoes(Lista& lista, const std::string& titulo, Confirmado confirmado, Numero numero,
                         std::string& msg) {
  bool algum = false, todos = true;
  std::string naoConfirmados = titulo;
  for (int i = 0; i < lista.Count(); ++i) {
    auto& d = lista[i];
    if (confirmado(d)) {
      algum = true;
    } else {
      todos = false;
      naoConfirmados += std::to_string(numero(d)) + "->" + std::to_string(d.cStat()) + "-" + d.Msg() + "\r\n";
    }
  }
  if (!todos) msg = naoConfirmados;
  return algum;
}

class TDFeServico : public TDFeWebService {
 public:
  using TDFeWebService::TDFeWebService;
  // Every call of these services goes with the certificate.
  void Clear() override;

 protected:
  // RetWS: the trimmed content of the first of these elements found in RetornoWS.
  void ExtrairRetorno(std::initializer_list<const char*> elementos);
  // The first of these result elements found, read by the kind's answer
  // reader; an empty answer raises. What the reader's LerXml returns.
  template <class Resposta>
  bool LerResposta(std::initializer_list<const char*> resultados, Resposta& r) {
    ExtrairRetorno(resultados);
    VerificarSemResposta();
    r.XmlRetorno = FPRetWS;
    return r.LerXml();
  }
  // The answer's fields a service keeps back to a new service's: empty texts,
  // no status, the configured environment and state.
  void LimparCabecalho(std::string& versao, TOrviTipoAmbiente& tpAmb, std::string& verAplic, int& cStat,
                       std::string& xMotivo, int& cUF) const;
  // URL (and, when the kind names them there, service and action) of the
  // address table, and the version found written as the headers carry it.
  void LerEnderecoDaTabela(const std::string& modelo, const std::string& uf, TOrviTipoAmbiente tpAmb,
                           const std::string& servico, double versao, bool comServicoEAcao);
};

// The status service over a kind's service base; each kind keeps the
// environment under its own name and gives the result elements it answers in.
template <class Base>
class TDFeStatusServico : public Base {
 public:
  using Base::Base;
  std::string versao, verAplic, xMotivo, xObs;
  int cStat = 0, cUF = 0, TMed = 0;
  platform::sys::TDateTime dhRecbto = 0, dhRetorno = 0;

 protected:
  // The answer of the first of these result elements into the fields (the
  // environment into tpAmb); an empty answer raises.
  void LerStatus(std::initializer_list<const char*> resultados, const std::string& grupo, TOrviTipoAmbiente& tpAmb) {
    TRetConsStatServ r(grupo);
    this->LerResposta(resultados, r);
    CopiarCabecalho(r, versao, tpAmb, verAplic, cStat, xMotivo, cUF);
    dhRecbto = r.dhRecbto;
    TMed = r.tMed;
    dhRetorno = r.dhRetorno;
    xObs = r.xObs;
  }
  // The message, and the receipts' wait from the average time when so set;
  // true when the service is running (107).
  bool ConcluirStatus() {
    this->FPMsg = xMotivo + "\r\n" + xObs;
    auto& ws = this->Conf().WebServices();
    if (ws.AjustaAguardaConsultaRet) ws.AguardarConsultaRet = static_cast<unsigned>(TMed) * 1000u;
    return cStat == 107;
  }
  std::string GerarMsgErro(const std::exception&) override {
    return MsgInoperante("WebService Consulta Status serviço:");
  }
};

// Sends a ready request to the address and action the caller gives; the
// versaoDados of the header is the request's own versao attribute.
template <class Base>
class TDFeEnvioWebService : public Base {
 public:
  using Base::Base;
  void Clear() override {
    Base::Clear();
    versao_.clear();
  }
  std::string XMLEnvio, URLEnvio, SoapActionEnvio;
  const std::string& Versao() const { return versao_; }

 protected:
  void DefinirServicoEAction() override {
    this->FPServico = SoapActionEnvio;
    this->FPSoapAction = SoapActionEnvio;
  }
  void DefinirURL() override { this->FPURL = URLEnvio; }
  void DefinirDadosMsg() override {
    TLeitor l;
    l.Arquivo = XMLEnvio;
    l.Grupo = XMLEnvio;
    versao_ = l.rAtributo("versao");
    this->FPDadosMsg = XMLEnvio;
  }
  bool TratarResposta() override {
    this->ExtrairRetorno({"Body"});
    this->VerificarSemResposta();
    return true;
  }
  std::string GerarMsgErro(const std::exception&) override { return MsgInoperante("WebService: " + this->FPServico); }
  std::string GerarVersaoDadosSoap() override { return "<versaoDados>" + versao_ + "</versaoDados>"; }

 private:
  std::string versao_;
};

}  // namespace fiscal::dfe
