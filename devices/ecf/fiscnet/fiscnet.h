#pragma once
// TOrviECFFiscNET: printers of the FiscNET protocol. A command is a name with named
// parameters in one text line "{counter;Name;params;L}", the answer comes back in the
// same shape with a return code; nothing of it fits the byte frames of the generic
// engine, so only the model row is a description.
#include <memory>
#include <string>
#include <vector>

#include "devices/ecf/protocol/ecfprotocolo.h"

namespace devices::ecf {

std::shared_ptr<const TOrviECFProtocolo> ProtocoloFiscNET();

class TOrviECFFiscNETComando {
 public:
  // Naming a command starts a new one with a fresh counter (1 to 250, then 1 again).
  void SetNomeComando(const std::string& nome);
  const std::string& NomeComando() const { return fsNomeComando_; }
  int TimeOut = 0;  // seconds; 0: the component's
  unsigned char Cont() const { return fsCont_; }
  const std::vector<std::string>& Params() const { return fsParams_; }
  std::vector<std::string>& Params() { return fsParams_; }

  void AddParamString(const std::string& nome, const std::string& valor);
  void AddParamDouble(const std::string& nome, double valor);
  void AddParamInteger(const std::string& nome, long long valor);
  void AddParamBool(const std::string& nome, bool valor);
  void AddParamDateTime(const std::string& nome, char tipo, TDateTime valor);

  std::string Comando() const;

 private:
  std::string fsNomeComando_;
  std::vector<std::string> fsParams_;
  unsigned char fsCont_ = 0;
};

class TOrviECFFiscNETResposta {
 public:
  // Clears the object and parses the answer; an empty one only clears it.
  void SetResposta(const std::string& resposta);
  const std::string& Resposta() const { return fsResposta_; }
  int CodRetorno() const { return fsCodRetorno_; }
  int Cont() const { return fsCont_; }
  int Tamanho() const { return fsTamanho_; }
  const std::vector<std::string>& Params() const { return fsParams_; }
  // A value by its name, case-insensitively; the first wins, an absent one is empty.
  std::string Valor(const std::string& nome) const;

 private:
  std::vector<std::string> fsParams_;
  int fsCont_ = 0, fsCodRetorno_ = 0, fsTamanho_ = 0;
  std::string fsResposta_;
};

class TOrviECFFiscNET : public TOrviECFProtocoloClass {
 public:
  explicit TOrviECFFiscNET(platform::device::TOrviDevice* device);

  TOrviECFFiscNETComando& FiscNETComando() { return fsFiscNETComando_; }
  const TOrviECFFiscNETResposta& FiscNETResposta() const { return fsFiscNETResposta_; }
  const std::string& MarcaECF() const { return fsMarcaECF_; }
  const std::string& ModeloECF() const { return fsModeloECF_; }
  bool EmPagamento() const { return fsEmPagamento_; }

  void Ativar() override;
  std::string EnviaComando_ECF(const std::string& cmd) override;
  bool VerificaFimLeitura(std::string& retorno, TDateTime& tempoLimite) override;
  TOrviECFEstado GetEstado() override;
  std::string GetPAF() override;

  int LeRegistradorInteiro(const std::string& nome);
  double LeRegistradorMoeda(const std::string& nome);
  std::string LeRegistradorTexto(const std::string& nome);
  // The printer's formatting sequences out, wrapped to the text's own ruler width.
  std::string LimpaTextoImpressao(const std::string& texto) const;

 protected:
  std::string fsNumVersao_, fsNumECF_, fsNumLoja_, fsPAF_;
  int fsBaseTotalDiaMeioPagamento_ = 99, fsBaseTotalDiaNaoFiscal_ = 99, fsArredonda_ = -1;
  std::string fsComandoVendeItem_;
  bool fsEmPagamento_ = false;
  std::string fsMarcaECF_, fsModeloECF_;

 private:
  void DecompoeComando(const std::string& cmd);
  TOrviECFFiscNETComando fsFiscNETComando_;
  TOrviECFFiscNETResposta fsFiscNETResposta_;
  bool descartou_ = false;
  TDateTime limiteLeitura_ = 0;
};

}  // namespace devices::ecf
