#pragma once
// A stand-in for the SEFAZ NF-e / NFC-e web services on 127.0.0.1 (HTTPS,
// client certificate of the run-time test PKI required), for the tests and
// the demo: it checks the SOAP 1.2 envelope, the schema of each message and
// the signature of each document or event, keeps what it authorised,
// cancelled and voided, numbers receipts and protocols, and answers as the
// services do (107 status, 103/104/105 batches, 100 authorised, 204
// duplicate, 297 bad signature, 225 schema, 102 voided, 128/135 events,
// 573 duplicate event, 222 cancellation of another protocol, 217 unknown
// key, 452 a synchronous batch of more than one document). It can be told to be down, slow, or to answer "in process" a number
// of times.

#include <fiscal/dfe/testing/simuladormdfe.h>
#include <platform/net/tests/soap_test_server.h>
#include <platform/xml/schema.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace fiscal::dfe::testing {

class SimuladorSefaz {
 public:
  // pastaSchemas: the official NF-e schema package (…/schemas/nfe/PL_…/);
  // porta 0 listens on a free port (std::system_error when it cannot listen).
  explicit SimuladorSefaz(std::string pastaSchemas, int porta = 0);

  // Keeps what it authorised, cancelled and voided in this folder (nfe.txt,
  // and mdfe.txt once the MDF-e services are on): read now, written before
  // each answer that changes it. A change that cannot be written is undone
  // and answered 999.
  void GuardarEm(const std::string& pasta);

  // "https://127.0.0.1:<port>".
  std::string URL() const;
  // A service table (NFeConfig.ini lines) that points every NF-e and NFC-e
  // service of every state, both environments and the contingency and
  // national sections at this simulator.
  std::vector<std::string> TabelaServicos() const;

  void SetFora(bool fora) { fora_ = fora; }              // connections dropped unanswered
  void SetLento(bool lento) { lento_ = lento; }          // answers delayed by 3 s
  void SetEmProcessamento(int vezes) { emProcessamento_ = vezes; }  // 105 before 104

  // Requests received, by the root element of their message ("consReciNFe").
  int Pedidos(const std::string& raiz) const;
  std::vector<platform::net::testing::ReceivedRequest> Requisicoes() const { return servidor_.requests(); }
  bool Autorizada(const std::string& chave) const;
  bool Cancelada(const std::string& chave) const;

  void Parar() { servidor_.stop(); }

  // The MDF-e services answer once given their schema package (call before
  // the first request); TabelaServicosMDFe() is their OrviMDFeServicos table.
  void HabilitarMDFe(const std::string& pastaSchemasMDFe);
  ServicosMDFe& MDFe() { return *mdfe_; }
  std::vector<std::string> TabelaServicosMDFe() const { return ServicosMDFe::TabelaServicos(URL()); }

 private:
  struct Protocolo {
    std::string chave, nProt, digVal, dhRecbto;
    int cStat = 0;
    std::string xMotivo;
  };
  struct Lote {
    std::vector<Protocolo> protocolos;
    int emProcessamento = 0;
  };
  std::string Responder(const platform::net::testing::ReceivedRequest& r, int& status);
  std::string Status(const std::string& msg);
  std::string Autorizacao(const std::string& msg, const std::string& corpo);
  std::string Recibo(const std::string& msg);
  std::string Situacao(const std::string& msg);
  std::string Inutilizacao(const std::string& msg);
  std::string Evento(const std::string& msg);
  std::string Cadastro(const std::string& msg);
  Protocolo Autorizar(const std::string& nfe);
  std::string Agora() const;
  std::string NovoProtocolo();
  std::string Validar(const std::string& msg, const std::string& schema);
  // Writes the store (mutex_ held); false when it could not.
  bool Persistir();

  std::string pastaEstado_;
  std::string pastaSchemas_;
  mutable std::mutex mutex_;
  platform::xml::SchemaSet schemas_;
  std::map<std::string, Protocolo> autorizadas_;
  std::set<std::string> canceladas_;
  std::set<std::string> eventos_;  // key + type + sequence of each registered event
  std::set<std::string> inutilizadas_;
  std::map<std::string, Lote> lotes_;
  std::map<std::string, int> pedidos_;
  long long sequencia_ = 0;
  std::atomic<bool> fora_{false};
  std::atomic<bool> lento_{false};
  std::atomic<int> emProcessamento_{0};
  std::unique_ptr<ServicosMDFe> mdfe_;  // before the server, which stops first
  platform::net::testing::SoapTestServer servidor_;
};

}  // namespace fiscal::dfe::testing
