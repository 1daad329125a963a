#pragma once
// The Epson fiscal-printer frames. A command is a code, an extension and FS-separated
// fields between STX (with the sequence byte) and ETX, followed by a four-hex-digit
// checksum; control bytes in the data get an ESC in front. The same command goes to the
// maker's library as "CCCC|EEEE|field|field". An answer carries two status words, a
// return code and data fields, in either form.
#include <string>
#include <vector>

#include "devices/ecf/protocol/descricao.h"

namespace devices::ecf {

// Upper-case hexadecimal of the sum of the bytes, at least four digits.
std::string CalculaChecksumEpson(const std::string& texto);
std::string InsereEscapes(const std::string& texto);
std::string RemoveEscapes(const std::string& texto);
// The text of a return code ("0304"), "" for success and for codes the table lacks.
std::string DescricaoRetornoEpson(const std::string& retorno);
// The description's row of a return code as four upper-case hexadecimal digits (null: none).
const TOrviECFCodigoErro* RetornoEpson(const std::string& retorno);
// The same table by group and item (the ESC/ECF driver's maker category).
std::string DescricaoRetornoEpson(int grupo, int item);

class TOrviECFEpsonComando {
 public:
  // Two raw characters or four hexadecimal digits; advances the sequence first.
  void SetComando(const std::string& valor);
  void SetExtensao(const std::string& valor);
  // The free-text form: command FS extension FS field FS field ...
  void DefineComandoTexto(const std::string& cmd);

  void AddParamString(const std::string& s);
  void AddParamInteger(long long i);
  void AddParamDouble(int casasDecimais, double d);
  void AddParamBool(bool b);
  // 'H' or 'T': hhnnss; anything else: ddmmyyyy.
  void AddParamDateTime(char tipo, double dataHora);

  std::string FrameEnvio() const;
  std::string FrameEnvioDLL() const;

  const std::string& Comando() const { return comando_; }
  const std::string& Extensao() const { return extensao_; }
  const std::vector<std::string>& Params() const { return params_; }
  unsigned char Seq() const { return seq_; }
  int TimeOut = 0;  // seconds the command needs at least (0: none)

 private:
  std::string comando_, extensao_ = std::string(2, '\0');
  std::vector<std::string> params_;
  unsigned char seq_ = 0x81;
};

class TOrviECFEpsonResposta {
 public:
  // verificaChecksum: the driver's switch (null: always checked).
  explicit TOrviECFEpsonResposta(const bool* verificaChecksum = nullptr) : verifica_(verificaChecksum) {}
  // Decodes a serial answer, or a library answer ("|:|" at position 21); "" only clears.
  void SetResposta(const std::string& valor);
  const std::string& Resposta() const { return resposta_; }
  unsigned char Seq() const { return seq_; }
  unsigned StatusPrinter() const { return statusPrinter_; }
  unsigned StatusFiscal() const { return statusFiscal_; }
  const std::string& Retorno() const { return retorno_; }
  std::string DescRetorno() const { return DescricaoRetornoEpson(retorno_); }
  const std::vector<std::string>& Params() const { return params_; }
  const std::string& ChkSum() const { return chkSum_; }
  // Field i of the data, "" when absent.
  std::string Param(std::size_t i) const { return i < params_.size() ? params_[i] : std::string(); }

 private:
  const bool* verifica_;
  std::string resposta_, retorno_, chkSum_;
  unsigned char seq_ = 0;
  unsigned statusPrinter_ = 0, statusFiscal_ = 0;
  std::vector<std::string> params_;
};

}  // namespace devices::ecf
