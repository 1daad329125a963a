#pragma once
// TOrviIntegrador: client of the fiscal Integrador, an outside program on the
// same workstation that relays fiscal messages. The two exchange XML command
// files through folders: a command goes into PastaInput, the answer carrying
// the same session number comes back in PastaOutput (TComandoIntegrador).
// The payment-validator messages of its "VFP-e" component are in vfpe.h.
//
// Waits go through a TRelogioIntegrador (tests give a fake clock). Session
// numbers come from the cryptographic random source. The log file (ArqLOG)
// and backup copies (PastaBackup) are written only when set, and never hold
// card data: bank identification numbers, holder names, expiry dates and last
// digits are masked in both.

#include <fiscal/dfe/gerador.h>
#include <fiscal/dfe/integradordfe.h>
#include <fiscal/dfe/leitor.h>
#include <fiscal/nfe/exceptions.h>

#include <platform/sys/datetime.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fiscal::nfe {

class EIntegradorException : public EOrviNFeException {
 public:
  explicit EIntegradorException(const std::string& msg) : EOrviNFeException(msg) {}
};

class EComandoIntegradorException : public EOrviNFeException {
 public:
  explicit EComandoIntegradorException(const std::string& msg) : EOrviNFeException(msg) {}
};

// The clock of the folder exchange: the current date and time, and a pause.
class TRelogioIntegrador {
 public:
  virtual ~TRelogioIntegrador() = default;
  virtual platform::sys::TDateTime Agora();
  virtual void Dormir(unsigned milissegundos);
};

// The text with the contents of the card fields (Bin, DonoCartao,
// DataExpiracao, UltimosQuatroDigitos) replaced by "*", both as elements and
// as Parametro Nome/Valor pairs of a command.
std::string MascararDadosCartao(const std::string& texto);

// The header of an Integrador answer.
class TIntegradorResposta {
 public:
  int Identificador = 0;
  std::string Codigo, Valor;
  void Clear();
  void LerResposta(const std::string& xml);
};

// Writers of the command envelope, appending to their field writer.
class TMetodo {
 public:
  explicit TMetodo(dfe::TGerador& gerador) : gerador_(gerador) {}
  bool AdicionarParametros = true;
  void GerarMetodo(int valor, const std::string& componente, const std::string& metodo);
  void FinalizarMetodo();

 private:
  dfe::TGerador& gerador_;
};

class TConstrutor {
 public:
  explicit TConstrutor(dfe::TGerador& gerador) : gerador_(gerador) {}
  void GerarConstructor(const std::string& nome, const std::string& valor);

 private:
  dfe::TGerador& gerador_;
};

class TParametro {
 public:
  explicit TParametro(dfe::TGerador& gerador) : gerador_(gerador) {}
  void GerarParametro(const std::string& nome, const dfe::TOrviValor& valor, dfe::TOrviTipoCampo tipo = dfe::tcStr,
                      bool parseTextoXML = true);

 private:
  dfe::TGerador& gerador_;
};

// The folder protocol of one command.
class TComandoIntegrador {
 public:
  TComandoIntegrador();
  const std::string& PastaInput() const { return pastaInput_; }
  const std::string& PastaOutput() const { return pastaOutput_; }
  // Trimmed, with a trailing path delimiter; an empty value stays empty.
  void SetPastaInput(const std::string& v);
  void SetPastaOutput(const std::string& v);
  std::string PastaBackup;  // empty: no copies
  int Timeout = 30;         // seconds

  bool ErroTimeout = false;
  std::string Erro;      // the answer's Erro element, whole
  std::string Resposta;  // the last answer, trimmed
  TIntegradorResposta IntegradorResposta;

  TRelogioIntegrador* Relogio = nullptr;  // none: the system clock
  std::function<void(const std::string&)> Log;

  void Clear();
  TRelogioIntegrador& Clock();
  // Writes the command, waits for the answer of the session (at least 25 s),
  // re-sending it every 5 s while the Integrador has not taken it; raises
  // EComandoIntegradorException ("Sem Resposta do Integrador" on time-out).
  std::string EnviaComando(int numeroSessao, const std::string& nome, int timeOutComando, const std::string& comando);

 private:
  void DoLog(const std::string& s) { if (Log) Log(s); }
  [[noreturn]] void Falhar(const std::string& msg);
  std::string CriarArquivo(const std::string& base, const std::string& comando);
  std::string AguardaArqResposta(int numeroSessao);
  void Backup(const std::string& nome, const std::string& conteudo);
  std::string pastaInput_, pastaOutput_;
  TRelogioIntegrador relogioPadrao_;
};

// The one validator known to read ValorTotalVenda with a decimal comma: the
// default of the setting ChaveValidadorValorComVirgula.
inline constexpr char kChaveValidadorValorComVirgulaPadrao[] = "7A41B0E6-D5F8-4E27-8B63-09AD4C1E5F72";

class TEnviarPagamento;
class TStatusPagamento;
class TVerificarStatusValidador;
class TRespostaFiscal;
class TRespostaPagamento;
class TRespostaStatusPagamento;
class TRespostaVerificarStatusValidador;
class TRetornoRespostaFiscal;

// Linked to a DF-e component (SetIntegrador), it carries that component's
// service calls (NomeComponente, NomeMetodo, Parametros, Respostas: the base).
class TOrviIntegrador : public dfe::TIntegradorDFe {
 public:
  TOrviIntegrador();
  ~TOrviIntegrador() override;
  TOrviIntegrador(const TOrviIntegrador&) = delete;
  TOrviIntegrador& operator=(const TOrviIntegrador&) = delete;

  std::string ArqLOG;  // empty: no log file
  std::function<void(const std::string&, bool& tratado)> OnGravarLog;
  std::function<void(int& numeroSessao)> OnGetNumeroSessao;

  TComandoIntegrador& ComandoIntegrador() { return comando_; }
  const std::string& PastaInput() const { return comando_.PastaInput(); }
  void SetPastaInput(const std::string& v) { comando_.SetPastaInput(v); }
  const std::string& PastaOutput() const { return comando_.PastaOutput(); }
  void SetPastaOutput(const std::string& v) { comando_.SetPastaOutput(v); }
  const std::string& PastaBackup() const { return comando_.PastaBackup; }
  void SetPastaBackup(const std::string& v) { comando_.PastaBackup = v; }
  int Timeout() const { return comando_.Timeout; }
  void SetTimeout(int segundos) { comando_.Timeout = segundos; }
  bool ErroTimeout() const { return comando_.ErroTimeout; }
  void SetRelogio(TRelogioIntegrador* relogio) { comando_.Relogio = relogio; }

  int NumeroSessao() const { return numeroSessao_; }
  const std::string& ErroResposta() const { return comando_.Erro; }
  const std::string& UltimaResposta() const { return comando_.Resposta; }

  // The validator access key whose payments carry ValorTotalVenda with a
  // decimal comma; a setting (empty: none does).
  std::string ChaveValidadorValorComVirgula = kChaveValidadorValorComVirgulaPadrao;

  // Sends NomeComponente.NomeMetodo with Parametros; Respostas gets the result split at "|".
  std::string Enviar(bool adicionarNumeroSessao) override;
  int GerarNumeroSessao();
  // Also the session number.
  void Clear() override;
  void DoLog(const std::string& s);
  std::string ConsultarNumeroSessaoIntegrador(int numeroSessao);

  // The payment-validator messages (vfpe.cpp); the caller owns the answer.
  std::unique_ptr<TRespostaPagamento> EnviarPagamento(TEnviarPagamento& pagamento);
  std::unique_ptr<TRespostaStatusPagamento> EnviarStatusPagamento(TStatusPagamento& status);
  std::unique_ptr<TRespostaVerificarStatusValidador> VerificarStatusValidador(TVerificarStatusValidador& v);
  std::unique_ptr<TRetornoRespostaFiscal> RespostaFiscal(TRespostaFiscal& r);

 private:
  [[noreturn]] void Falhar(const std::string& msg);
  // Draws the session number into the request's identifier, then sends the request's text.
  std::string Mensagem(int& identificador, const std::string& metodo, const std::function<std::string()>& texto);
  TComandoIntegrador comando_;
  int numeroSessao_ = 0;
};

}  // namespace fiscal::nfe
