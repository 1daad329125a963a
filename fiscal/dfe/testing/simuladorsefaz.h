#pragma once
// A stand-in for the SEFAZ NF-e / NFC-e web services on 127.0.0.1 (HTTPS,
// client certificate of the run-time test PKI required), for the tests and
// the demo. Each authority (a state, SVRS, SVAN, SVC-AN, SVC-RS, AN) answers
// on its own paths, "/ws/<authority>/<P|H>/<service>", with its own cUF and
// clock offset; other paths get HTTP 404 and a message that is not the
// service's a SOAP fault. A request goes through the checks in the order the
// services apply them (envelope and size, the message's schema and each
// event's detail schema, the signature, then the business rules, each with
// its official code and text), and what it authorised, cancelled and voided
// is kept (in a store, with GuardarEm). It can be told to be down, slow, or to
// answer "in process" a number of times.

#include <fiscal/dfe/testing/regrassimulador.h>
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
  // The next `vezes` requests are handled (an authorisation kept) and their connection
  // dropped before the answer: an answer lost on the way.
  void SetRespostaPerdida(int vezes) { respostasPerdidas_ = vezes; }
  // Each answer followed by closing its connection, as a server at its idle limit does.
  void SetFechaConexoes(bool fecha) { fechaConexoes_ = fecha; }
  void SetEmProcessamento(int vezes) { emProcessamento_ = vezes; }  // 105 before 104
  // The service's clock this many seconds ahead of the machine's (the deadlines' tests).
  void SetAdiantamento(long long segundos) { adiantamento_ = segundos; }
  // The next `vezes` protocol queries of a valid key answer `cStat` (a code
  // this simulator knows, e.g. 999 or 217) instead of what it holds.
  void SetRespostaConsulta(int cStat, int vezes = 1) {
    respostaConsulta_ = cStat;
    consultasForcadas_ = vezes;
  }

  // The company's NFC-e security code: with one set, the QR code's hash is checked (462, 464).
  void SetCSC(const std::string& id, const std::string& csc);

  // Requests received, by the root element of their message ("consReciNFe").
  int Pedidos(const std::string& raiz) const;
  // The latest 1000 requests.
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
    std::string dhEmi;  // as the document carries it
  };
  // A registered event, kept whole for the protocol query.
  struct EventoGuardado {
    std::string chave, tipo, seq, evento, retEvento;
  };
  struct Pedido;  // a request that passed the envelope checks
  struct Lote {
    std::vector<Protocolo> protocolos;
    int emProcessamento = 0;
  };
  std::string Responder(const platform::net::testing::ReceivedRequest& r, int& status);
  std::string Status(const Pedido& p);
  std::string Autorizacao(const Pedido& p);
  std::string Recibo(const Pedido& p);
  std::string Situacao(const Pedido& p);
  std::string Inutilizacao(const Pedido& p);
  std::string Evento(const Pedido& p);
  std::string Cadastro(const Pedido& p);
  std::string Distribuicao(const Pedido& p);
  std::string Csc(const Pedido& p);
  Protocolo Autorizar(const Pedido& p, const std::string& nfe, const std::string& nRec);
  // The circumstances of a request, the holdings answered from the maps (mutex_ held when used).
  Circunstancias Circ(const Pedido& p);
  // A party of the documents held in a state, by "CNPJ", "CPF" or "IE" (mutex_ held).
  const DocumentoGuardado* Contribuinte(const std::string& tipo, const std::string& valor, const std::string& uf,
                                        bool* comoEmitente = nullptr) const;
  std::string NovoProtocolo();
  std::string Validar(const std::string& msg, const std::string& schema);
  // Writes the store (mutex_ held); false when it could not.
  bool Persistir();

  std::string pastaEstado_;
  std::string pastaSchemas_;
  mutable std::mutex mutex_;
  std::mutex mutexSchemas_;  // the compiled schemas are shared by the connection threads
  platform::xml::SchemaSet schemas_;
  std::map<std::string, Protocolo> autorizadas_;
  std::set<std::string> canceladas_;
  std::set<std::string> eventos_;  // key + type + sequence of each registered event
  std::vector<EventoGuardado> eventosGuardados_;
  std::map<std::string, DocumentoGuardado> documentos_;  // the parties and values of each authorised key
  std::map<std::string, std::string> csc_;
  std::set<std::string> inutilizadas_;
  std::map<std::string, Lote> lotes_;
  std::map<std::string, int> pedidos_;
  long long sequencia_ = 0;
  std::atomic<bool> fora_{false};
  std::atomic<bool> lento_{false};
  std::atomic<int> respostasPerdidas_{0};
  std::atomic<bool> fechaConexoes_{false};
  std::atomic<int> emProcessamento_{0};
  std::atomic<long long> adiantamento_{0};
  std::atomic<int> respostaConsulta_{0}, consultasForcadas_{0};
  std::unique_ptr<ServicosMDFe> mdfe_;  // before the server, which stops first
  platform::net::testing::SoapTestServer servidor_;
};

}  // namespace fiscal::dfe::testing
