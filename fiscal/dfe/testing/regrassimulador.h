#pragma once
// The tax-service simulator's business rules as tables, one per service: each
// row is a published rule (its code and official text), what it refuses and
// the check. The services apply them in table order and answer the first
// that fails. What a rule needs to know of the simulator's holdings it asks
// through the request's circumstances (Circunstancias), which the simulator
// fills under its lock.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace fiscal::dfe::testing {

// What the simulator holds of an authorised document.
struct DocumentoGuardado {
  std::string chave, nProt, dhEmi, dhRecbto, digVal;
  bool cancelado = false;
  // The parties and values the registry and distribution answer from.
  std::string emitCNPJ, emitNome, emitIE, emitUF, destDoc, destNome, destIE, destUF, vNF, tpNF, vICMS;
};

// The circumstances of one request.
struct Circunstancias {
  std::string tpAmb;           // of the service path: "1" or "2"
  std::string ufServico;       // the answering state ("SP"), empty for a shared authority
  std::function<bool(int cUF)> atende;  // whether the authority takes this state's documents
  std::string cnpjCertificado;  // of the client certificate, empty when it carries none
  long long agora = 0;          // UTC seconds
  std::map<std::string, std::string> csc;  // the NFC-e security codes by id (no leading zeros)
  // The simulator's holdings (called with its lock held).
  std::function<bool(const std::string& cnpj, const std::string& mod, const std::string& serie, long long nNF)> inutilizado;
  std::function<bool(const std::string& chave)> temEPEC;
  std::function<const DocumentoGuardado*(const std::string& chave)> documento;
  // An authorised document with the same issuer, model, series and number (any key).
  std::function<const DocumentoGuardado*(const std::string& cnpj, const std::string& mod, const std::string& serie,
                                         long long nNF)> mesmoNumero;
  std::function<bool(const std::string& evento)> eventoRegistrado;  // key + type + sequence
  std::function<bool(const std::string& idInutilizacao)> faixaPedida;
  std::function<bool(const std::string& cnpj, const std::string& mod, const std::string& serie, long long ini,
                     long long fim)> faixaInutilizada;
  std::function<bool(const std::string& cnpj, const std::string& mod, const std::string& serie, long long ini,
                     long long fim)> numeroUsado;
  std::function<bool(const std::string& tipo, const std::string& valor, const std::string& uf)> contribuinte;
  long long maiorNSU = 0;
};

// One document of an authorisation batch, as the rules read it (values in cents).
struct NotaLida {
  std::string chave, cUF, mod, serie, nNF, tpEmis, tpAmb, dhEmi, dhCont, xJust, cMunFG, cNF, cDV;
  std::string emitCNPJ, emitIE, emitUF, emitCMun, emitNome, tpNF, indFinal, idDest;
  bool temDest = false;
  std::string destCNPJ, destCPF, destIE, destUF, destCMun, destNome, destIndIEDest;
  std::map<std::string, long long> somas;   // the items' sums by total tag (vBC, vICMS, ...)
  std::map<std::string, long long> totais;  // ICMSTot as declared
  long long vServ = 0;
  long long somaPagamentos = 0, vTroco = 0;
  bool semPagamento = true;  // every tPag is 90
  bool temSupl = false;
  std::string qrCode;
  std::string finNFe;
  std::vector<std::string> nDups;  // cobr/dup/nDup in document order
  struct Produto {
    std::string qCom, vUnCom, vProd;
  };
  std::vector<Produto> produtos;  // det/prod in document order
};
// Whether an item's vProd is qCom × vUnCom within the service's tolerance of one cent
// either way (decimal texts of the layout, taken exactly).
bool ProdutoConfere(const std::string& qCom, const std::string& vUnCom, const std::string& vProd);
// Raises std::runtime_error when the text is not an NFe element.
NotaLida LerNota(const std::string& nfe);

// One event of a batch with what the simulator holds of its document.
struct EventoLido {
  std::string texto;  // the event element
  std::string id, cOrgao, tpAmb, cnpj, cpf, chave, dhEvento, tpEvento, nSeq, nProt;
  std::string cOrgaoAutor;  // of a prior-issue (EPEC) detail
  bool assinaturaValida = false;
  const DocumentoGuardado* documento = nullptr;
};
EventoLido LerEvento(const std::string& evento);

struct InutilizacaoLida {
  std::string id, tpAmb, cUF, ano, cnpj, mod, serie, nNFIni, nNFFin;
  bool assinaturaValida = false;
};
InutilizacaoLida LerInutilizacao(const std::string& msg);

struct ConsultaCadastroLida {
  std::string uf, cnpj, cpf, ie;
};
struct DistribuicaoLida {
  std::string tpAmb, cUFAutor, cnpj, cpf, ultNSU, nsu, chave;
};

template <class T>
struct Regra {
  const char* nome;      // the case that shows it
  int cStat;
  const char* texto;     // the official text
  const char* condicao;  // what it refuses
  std::function<bool(const T&, const Circunstancias&)> falha;
};

const std::vector<Regra<NotaLida>>& RegrasAutorizacao();
const std::vector<Regra<EventoLido>>& RegrasEvento();
const std::vector<Regra<InutilizacaoLida>>& RegrasInutilizacao();
const std::vector<Regra<ConsultaCadastroLida>>& RegrasCadastro();
const std::vector<Regra<DistribuicaoLida>>& RegrasDistribuicao();

// The first rule of the table that refuses, or none.
template <class T>
const Regra<T>* PrimeiraRecusa(const std::vector<Regra<T>>& regras, const T& x, const Circunstancias& c) {
  for (const Regra<T>& r : regras)
    if (r.falha(x, c)) return &r;
  return nullptr;
}

// Shared checks of the simulators.
bool SoDigitos(const std::string& s);
bool ChaveValida(const std::string& chave);
// The UTC instant of "YYYY-MM-DDThh:mm:ss-03:00"; false when it is not one.
bool LerDataHora(const std::string& s, long long& utc);
// "12.34" in cents (0 for an empty text).
long long Centavos(const std::string& valor);
// The NFC-e QR code's hash of the 2.00 form: SHA-1 (upper-case hex) of the parameters and the CSC.
std::string HashQRCode(const std::string& parametros, const std::string& csc);

}  // namespace fiscal::dfe::testing
