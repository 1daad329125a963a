// TOrviNFe's operations over events (cancellation, correction letter, the
// event request as a stream) and the contingency key.
#include "orvinfe.h"

#include <fiscal/dfe/fusohorario.h>
#include <fiscal/dfe/simuladorestacao.h>

#include <platform/sys/datetime.h>
#include <platform/util/text.h>

#include <cstdlib>
#include <ostream>

namespace fiscal::nfe {

namespace {

// Cancelamento accepts a cancellation on these three codes only; any other value, including an
// unset 0, makes it raise.
bool EventoRegistrado(int cStat) { return cStat == 135 || cStat == 136 || cStat == 155; }

}  // namespace

// Cancels the loaded documents one by one, each with its own query and its own event batch. The
// first failure raises and ends the loop, so documents handled before it stay cancelled and later
// ones are not tried.
bool TOrviNFe::Cancelamento(const std::string& justificativa, std::int64_t lote) {
  if (NotasFiscais.Count() == 0) GerarException("ERRO: Nenhuma Nota Fiscal Eletrônica Informada!");
  for (int i = 0; i < NotasFiscais.Count(); ++i) {
    NotaFiscal& doc = NotasFiscais[i];
    const std::string chave = doc.NumID();
    TNFeConsulta& consulta = WebServices->Consulta;
    consulta.SetNFeChave(chave);
    // The query comes first because its protocol number goes into the event as nProt.
    if (!consulta.Executar()) GerarException(consulta.Msg());

    // Cleared for each document, so that Evento[0] below is this document's event and not an
    // earlier one.
    EventoNFe.Evento.Clear();
    TInfEvento& e = EventoNFe.Evento.New().InfEvento;
    e.CNPJ = doc.NFe.Emit.CNPJCPF;
    // The first two digits of the access key are the issuer's state code: a key starting with "35"
    // gives 35. It must be set before dhEvento, whose time depends on it.
    e.setcOrgao(std::atoi(chave.substr(0, 2).c_str()));
    // On the clock its offset names: the machine's, or the state's under tzPCN (else hours off).
    dfe::ConfigurarFusoHorario(Configuracoes().WebServices().TimeZoneConf);
    e.dhEvento = dfe::DataHoraNoFusoConfigurado(e.cOrgao());
    e.tpEvento = dfe::teCancelamento;
    e.chNFe = chave;
    e.detEvento.nProt = consulta.Protocolo;
    e.detEvento.xJust = justificativa;
    try {
      EnviarEvento(lote);
    } catch (const dfe::EOrviDFeException&) {
      // The authority's reason when it answered; otherwise the failure itself.
      const std::string motivo = WebServices->EnvEvento.EventoRetorno().xMotivo;
      if (motivo.empty()) throw;
      GerarException(motivo);
    }
    // A processed batch may still hold a rejected cancellation: that is no success.
    const TRetInfEvento& r = EventoNFe.Evento[0].RetInfEvento;
    if (!EventoRegistrado(r.cStat))
      GerarException(r.xMotivo.empty() ? WebServices->EnvEvento.EventoRetorno().xMotivo : r.xMotivo);
  }
  return true;
}

// Copies the events of CartaCorrecao over whatever EventoNFe held and sends them. The type is set
// to teCCe whatever the source item says.
bool TOrviNFe::EnviarCartaCorrecao(std::int64_t idLote) {
  EventoNFe.Evento.Clear();
  for (const TInfEventoCollectionItem& item : CartaCorrecao.CCe.Evento) {
    const TInfEvento& de = item.InfEvento;
    TInfEvento& para = EventoNFe.Evento.New().InfEvento;
    para.id = de.id;
    para.setcOrgao(de.cOrgao());
    para.tpAmb = de.tpAmb;
    para.CNPJ = de.CNPJ;
    para.chNFe = de.chNFe;
    para.dhEvento = de.dhEvento;
    para.nSeqEvento = de.nSeqEvento;
    para.versaoEvento = de.versaoEvento;
    para.detEvento.versao = de.detEvento.versao;
    para.detEvento.descEvento = de.detEvento.descEvento;
    para.detEvento.setxCondUso(de.detEvento.xCondUso());
    para.detEvento.xCorrecao = de.detEvento.xCorrecao;
    para.tpEvento = dfe::teCCe;
  }
  return EnviarEvento(idLote);
}

bool TOrviNFe::GravarStream(std::ostream& stream) {
  // An XML already generated is reused, so later changes to the events do not show in the stream
  // while XmlEnvio still holds text.
  if (EventoNFe.XmlEnvio.empty()) EventoNFe.GerarXml();
  stream << EventoNFe.XmlEnvio;
  return true;
}

bool TOrviNFe::UsarSimuladorEstacao(const std::string& pastaEstacao) {
  dfe::TSimuladorEstacao s;
  if (!dfe::UsarSimuladorEstacao(*this, pastaEstacao, &s)) return false;
  TGeralConfNFe& g = Configuracoes().Geral();
  // The simulator's CSC and its id are taken as a pair, when either configured one is blank and
  // both simulated ones are filled. Replacing just one would join an id to a code it does not
  // belong to.
  if ((platform::util::Trim(g.CSC()).empty() || platform::util::Trim(g.IdCSC()).empty()) && !s.CSC.empty() &&
      !s.IdCSC.empty()) {
    g.SetIdCSC(s.IdCSC);
    g.SetCSC(s.CSC);
  }
  return true;
}

// Builds 35 digits and a check digit: state (2), emission type (1), recipient (14), value in cents
// (14), ICMS flag (1), ST flag (1) and day of issue (2). A foreign recipient gets state "99" and
// fourteen zeros.
std::string TOrviNFe::GerarChaveContingencia(const TNFe& nfe) const {
  const bool exterior = nfe.Dest.EnderDest.UF == "EX";
  auto esquerda = [](std::string s, std::size_t n) {
    // Pads on the left only; a text already longer than n is not cut, which then shows in the
    // length test on corpo.
    if (s.size() < n) s.insert(0, n - s.size(), '0');
    return s;
  };
  std::string uf = "99";
  if (!exterior) {
    const int cMun = nfe.Ide.tpNF == tnSaida ? nfe.Dest.EnderDest.cMun : nfe.Emit.EnderEmit.cMun;
    // A municipality code starts with its state: 3550308 gives "35". Padding to 7 keeps the cut at
    // two characters possible for a short code.
    uf = esquerda(std::to_string(cMun), 7).substr(0, 2);
  }
  std::string tipo = "0";
  switch (nfe.Ide.tpEmis) {
    case dfe::teContingencia: tipo = "2"; break;
    case dfe::teFSDA: tipo = "5"; break;
    case dfe::teSVCAN: tipo = "6"; break;
    case dfe::teSVCRS: tipo = "7"; break;
    default: break;
  }
  const std::string dest = exterior ? std::string(14, '0') : esquerda(platform::util::Trim(nfe.Dest.CNPJCPF), 14);
  // Cents of vNF, ties to the even cent (Currency keeps four places).
  const std::int64_t raw = nfe.Total.ICMSTot.vNF.Raw();
  const std::int64_t abs = raw < 0 ? -raw : raw;
  // Raw holds ten-thousandths: 12.3450 is 123450, so 1234 cents with 50 left over, and being even
  // it stays 1234. 12.3550 gives 1235 and 50, and goes up to 1236. The sign is dropped.
  std::int64_t centavos = abs / 100;
  const std::int64_t resto = abs % 100;
  if (resto > 50 || (resto == 50 && centavos % 2 == 1)) ++centavos;
  const std::string corpo = uf + tipo + dest + esquerda(std::to_string(centavos), 14) +
                            (nfe.Total.ICMSTot.vICMS.Raw() != 0 ? "1" : "2") +
                            (nfe.Total.ICMSTot.vST.Raw() != 0 ? "1" : "2") +
                            platform::sys::FormatDateTime("dd", nfe.Ide.dEmi);
  static constexpr char kPesos[] = "43298765432987654329876543298765432";
  // A body of another length, or one with a character that is not a digit, is still returned, with
  // "0" as its check digit.
  bool digitos = corpo.size() == 35;
  int soma = 0;
  for (std::size_t i = 0; digitos && i < corpo.size(); ++i) {
    if (corpo[i] < '0' || corpo[i] > '9') digitos = false;
    else soma += (corpo[i] - '0') * (kPesos[i] - '0');
  }
  // Modulo 11, with weights running from 2 to 9 from the right and then starting over. A remainder
  // of 4 gives 7, while 0 and 1 give "0" because 11 - r would need two digits.
  const int r = soma % 11;
  return corpo + (digitos && r > 1 ? std::to_string(11 - r) : std::string("0"));
}

}  // namespace fiscal::nfe
