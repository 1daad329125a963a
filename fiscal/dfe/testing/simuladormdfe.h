#pragma once
// The MDF-e services of the tax-service simulator (SimuladorSefaz): status
// (107), synchronous reception (100 with protocol, 204 duplicate, 297 bad
// signature, 225 schema), the batch reception with its receipt (103, then
// 105/104), situation (100, 101, 132, 217), events (135: closing and
// cancellation change what the situation answers), the not-closed query
// (111/112) and the distribution of the authorised manifests (procMDFe).
// Every message is checked against the MDF-e schema package and every
// document and event against its signature.

#include <platform/net/tests/soap_test_server.h>
#include <platform/xml/schema.h>

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace fiscal::dfe::testing {

class ServicosMDFe {
 public:
  // pastaSchemas: the MDF-e schema package (…/schemas/mdfe/PL_MDFe_300a).
  explicit ServicosMDFe(std::string pastaSchemas);

  std::string Responder(const platform::net::testing::ReceivedRequest& r, int& status);
  // MDFe_<UF>_<P|H> sections pointing every MDF-e service (1.00 and 3.00) at baseURL.
  static std::vector<std::string> TabelaServicos(const std::string& baseURL);

  // The store file of what was authorised, closed and cancelled (see
  // SimuladorSefaz::GuardarEm): read now, written before each answer that changes it.
  void GuardarEm(const std::string& arquivo);

  void SetEmProcessamento(int vezes);  // 105 answers before a receipt's 104
  int Pedidos(const std::string& raiz) const;
  bool Autorizado(const std::string& chave) const;
  bool Encerrado(const std::string& chave) const;
  bool Cancelado(const std::string& chave) const;

 private:
  struct Protocolo {
    std::string chave, nProt, digVal, dhRecbto, cnpj, xml;
    int cStat = 0;
    std::string xMotivo;
  };
  struct Lote {
    std::vector<Protocolo> protocolos;
    int emProcessamento = 0;
  };
  std::string Status(const std::string& msg);
  std::string RecepcaoSinc(const std::string& mdfe);
  std::string Recepcao(const std::string& msg);
  std::string Recibo(const std::string& msg);
  std::string Situacao(const std::string& msg);
  std::string Evento(const std::string& msg);
  std::string NaoEncerrados(const std::string& msg);
  std::string Distribuicao(const std::string& msg);
  Protocolo Autorizar(const std::string& mdfe);
  std::string Validar(const std::string& msg, const std::string& schema);
  std::string NovoProtocolo();
  bool Persistir();  // mutex_ held; false when the store could not be written

  std::string arquivoEstado_;
  mutable std::mutex mutex_;
  platform::xml::SchemaSet schemas_;
  std::map<std::string, Protocolo> autorizados_;
  std::map<std::string, std::vector<std::string>> eventos_;  // procEventoMDFe texts by key
  std::set<std::string> encerrados_, cancelados_;
  std::map<std::string, Lote> lotes_;
  std::map<std::string, int> pedidos_;
  long long sequencia_ = 0;
  int emProcessamento_ = 0;
};

}  // namespace fiscal::dfe::testing
