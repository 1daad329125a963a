#pragma once
// The ESC/ECF protocol shared by several makers: the command being built, the answer with
// its return block, and the transports (the serial one with SYN synchronisation, ENQ status
// requests, ACK/WAK/NAK and multi-block answers; the Epson library one in one call).
#include <memory>
#include <string>
#include <vector>

#include <platform/lib/library.h>
#include <platform/sys/datetime.h>

#include "devices/ecf/protocol/descricao.h"

namespace devices::ecf {

// The protocol as data: model row, frame, the numbered commands with their parameters and
// answer fields, the category and reason tables (descricao_escecf.cpp).
std::shared_ptr<const TOrviECFProtocolo> ProtocoloEscECF();

using platform::sys::TDateTime;
class TOrviECFEscECF;

// The 4-byte return block of an answer.
class TOrviECFEscECFRET {
 public:
  TOrviECFEscECFRET() { Clear(); }
  void Clear();
  const std::string& RET() const { return fsRET_; }
  // Raises EOrviECFErro "RET deve ter tamanho de 4 bytes" for a shorter value.
  void SetRET(const std::string& valor);
  // The library path sets the four numbers without a raw text.
  void SetCampos(int ecf, int fisco, int spr, int fabricante);
  int ECF() const { return fsECF_; }
  int Fisco() const { return fsFisco_; }
  int SPR() const { return fsSPR_; }
  int Fabricante() const { return fsFabricante_; }

 private:
  unsigned char fsECF_ = 0, fsFabricante_ = 0, fsFisco_ = 0, fsSPR_ = 0;
  std::string fsRET_;
};

class TOrviECFEscECFComando {
 public:
  int CMD() const { return fsCMD_; }
  // Starts a new command: EXT 0, no time-out of its own, no parameters.
  void SetCMD(int cmd);
  int EXT() const { return fsEXT_; }
  void SetEXT(int ext) { fsEXT_ = static_cast<unsigned char>(ext); }
  int SEQ() const { return fsSEQ_; }
  void SetSEQ(int seq) { fsSEQ_ = static_cast<unsigned char>(seq); }
  int TimeOut = 0;  // seconds the exchange may take at least
  std::vector<std::string>& Params() { return fsParams_; }
  const std::vector<std::string>& Params() const { return fsParams_; }

  // Bytes below 20 and from 80 up held as "\xHH"; trailing blanks cut.
  void AddParamString(const std::string& texto);
  void AddParamInteger(long long valor);
  // valor x 10^decimais, rounded at 9 places and truncated: 2.5 with 2 -> "250".
  void AddParamDouble(double valor, int decimais = 2);
  // The text AddParamDouble adds.
  static std::string TextoValor(double valor, int decimais);
  // "D": ddmmyyyy; "H"/"T": hhnnss; any other: ddmmyyyyhhnnss; flagHV appended.
  void AddParamDateTime(TDateTime data, char tipo = 'D', const std::string& flagHV = "");

  // The parameters with their escapes expanded, each followed by "|".
  std::string ParametrosExpandidos() const;
  // SOH SEQ CMD EXT TBR(2, low first) BRS(<= 512) CHK; CMD 255 needs an EXT.
  std::string Comando() const;

 private:
  unsigned char fsCMD_ = 0, fsEXT_ = 0, fsSEQ_ = 0;
  std::vector<std::string> fsParams_;
};

class TOrviECFEscECFResposta {
 public:
  TOrviECFEscECFResposta() { Clear(true); }
  void Clear(bool clearParams);
  const std::string& Resposta() const { return fsResposta_; }
  // Parses a short (WAK/NAK, 6 bytes) or a full answer; the parameters accumulate.
  void SetResposta(const std::string& valor);
  std::vector<std::string>& Params() { return fsParams_; }
  const std::vector<std::string>& Params() const { return fsParams_; }
  TOrviECFEscECFRET& RET() { return fsRET_; }
  const TOrviECFEscECFRET& RET() const { return fsRET_; }
  int SEQ() const { return fsSEQ_; }
  int CMD() const { return fsCMD_; }
  int EXT() const { return fsEXT_; }
  int CAT() const { return fsCAT_; }
  int TBR() const { return fsTBR_; }
  const std::string& BRS() const { return fsBRS_; }
  int CHK() const { return fsCHK_; }
  // The library path fills the answer from its text.
  void Define(int cat, const std::string& brs) {
    fsCAT_ = static_cast<unsigned char>(cat);
    fsBRS_ = brs;
    fsTBR_ = static_cast<int>(brs.size());
  }

 private:
  std::string fsResposta_, fsBRS_;
  std::vector<std::string> fsParams_;
  TOrviECFEscECFRET fsRET_;
  unsigned char fsSEQ_ = 5, fsCMD_ = 0, fsEXT_ = 0, fsCAT_ = 0, fsCHK_ = 0;
  int fsTBR_ = 0;
};

// "Categoria: <CAT>-<text>" CR LF "Motivo: <RET.ECF>[-<text>]"; category 16 takes the maker's
// text (Epson group SPR / item ECF, Daruma code ECF).
enum class TOrviECFEscECFMarca { Outra, Bematech, Daruma, Epson };
std::string DescreveErroEscECF(int cat, int ecf, int spr, TOrviECFEscECFMarca marca);

// The serial transport.
class TOrviECFEscECFProtocolo {
 public:
  explicit TOrviECFEscECFProtocolo(TOrviECFEscECF* ecf) : fpECFEscECF_(ecf) {}
  virtual ~TOrviECFEscECFProtocolo() = default;
  virtual void Ativar();
  virtual void Desativar();
  virtual void EnviaComando_ECF(const std::string& cmd, std::string& resposta);
  virtual bool VerificaFimLeitura(std::string& retorno, TDateTime& tempoLimite);

  // Wrong SYN answers tolerated before the exchange gives up.
  static constexpr int kFalhasSincronismo = 6;
  bool Sincronizou() const { return fsSincronizou_; }

 protected:
  // A raw command text: CMD, EXT, then one parameter a line.
  void InterpretaComandoTexto(const std::string& cmd);
  // The printer's error of an answer with a category: paper-out handling for 12.
  void TrataErro(const std::string& textoErro);
  TOrviECFEscECF* fpECFEscECF_;

 private:
  void SincronizaSequencia();
  void SolicitaStatus(std::string& retorno, TDateTime& tempoLimite);
  void Reenvia();
  int fsFalhas_ = 0;
  bool fsACK_ = false;
  int fsWAKCounter_ = 0;
  TDateTime fsTimeOutStatus_ = 0;
  bool fsSincronizou_ = false;
  int fsTentativasSincronizacao_ = 0;
  unsigned char fsSPR_ = 0;
};

// The same commands through InterfaceEpson.dll: "HH|p1|p2|" in, "CAT|ECF|Fisco|SPR|Fab|..." out.
class TOrviECFEscECFProtocoloEpsonDLL : public TOrviECFEscECFProtocolo {
 public:
  // Binds the three library functions; a missing one raises "Erro ao carregar a função:...".
  explicit TOrviECFEscECFProtocoloEpsonDLL(TOrviECFEscECF* ecf);
  ~TOrviECFEscECFProtocoloEpsonDLL() override;
  void Ativar() override;
  void Desativar() override;
  void EnviaComando_ECF(const std::string& cmd, std::string& resposta) override;
  bool VerificaFimLeitura(std::string&, TDateTime&) override { return true; }
  // Closes the library's port (the driver's deactivation calls it).
  void FechaPorta();
  bool PortaAberta() const { return portaAberta_; }
  // The library text of the command object: "1A|15|0|" (NUL as "[NULL]").
  static std::string TextoComando(const TOrviECFEscECFComando& c);

 private:
  using FnAbrir = int(int, int);
  using FnFechar = int();
  using FnEnviar = int(const char*, char*);
  std::unique_ptr<platform::lib::TOrviLibrary> lib_;
  FnAbrir* xEPSON_Serial_Abrir_Porta = nullptr;
  FnFechar* xEPSON_Serial_Fechar_Porta = nullptr;
  FnEnviar* xEPSON_Send_From_FileEX = nullptr;
  std::vector<char> BufferOut;
  bool portaAberta_ = false;
};

}  // namespace devices::ecf
