#pragma once
// TOrviECFSwedaSTX: Sweda printers of the STX block protocol. A command is STX, a sequence
// byte (43-254), the text ("34|A4"), ETX and the byte sum; the printer acknowledges the
// frame, then answers in blocks, each acknowledged or refused by the host, among them "!"
// blocks that report a change of state, ">" blocks of a reading sent to the port and runs
// compressed as byte, ESC, count. The block cycle does not fit the generic engine, so only
// the model row is a description.
#include <memory>
#include <string>
#include <vector>

#include "devices/ecf/protocol/ecfprotocolo.h"

namespace devices::ecf {

std::shared_ptr<const TOrviECFProtocolo> ProtocoloSwedaSTX();

// One answered information section.
struct TOrviECFSwedaInfo34 {
  std::string Secao;
  std::string Dados;
};

// The sections answered since the last command that may change them.
class TOrviECFSwedaCache {
 public:
  void Add(const std::string& secao, const std::string& dados) { itens_.push_back({secao, dados}); }
  int Count() const { return static_cast<int>(itens_.size()); }
  const TOrviECFSwedaInfo34& Objects(int i) const { return itens_.at(static_cast<std::size_t>(i)); }
  // Index of the first entry of exactly that section, or -1.
  int AchaSecao(const std::string& secao) const;
  void Clear() { itens_.clear(); }

 private:
  std::vector<TOrviECFSwedaInfo34> itens_;
};

class TOrviECFSwedaSTX : public TOrviECFProtocoloClass {
 public:
  explicit TOrviECFSwedaSTX(platform::device::TOrviDevice* device);

  // Frame of a command with the next sequence byte ("" for an empty command).
  std::string PreparaCmd(const std::string& cmd);
  static unsigned char CalcCheckSum(std::string_view bytes);
  static std::string DescricaoErro(int codigo);
  static std::string RemoveBlocosStatus(const std::string& resposta);
  static std::string DescompactaResposta(const std::string& resposta);
  static std::string ExtraiTextoRelatorio(const std::string& resposta);
  static std::string LimpaRetorno(const std::string& texto);
  static std::string FormataValor(int decimais, double valor);

  unsigned char SEQ() const { return fsSEQ; }
  void SetSEQ(unsigned char seq) { fsSEQ = seq; }
  const std::string& VerProtocolo() const { return fsVerProtocolo; }
  const TOrviECFSwedaCache& Cache() const { return fsCache34; }

  void Ativar() override;
  std::string EnviaComando_ECF(const std::string& cmd) override;
  bool VerificaFimLeitura(std::string& retorno, TDateTime& tempoLimite) override;
  bool VerificaFimImpressao(TDateTime& tempoLimite) override;
  TOrviECFEstado GetEstado() override;
  std::string RetornaInfoECF(const std::string& registrador) override;

 protected:
  unsigned char fsSEQ = 42;
  std::string fsVerProtocolo;
  TOrviECFSwedaCache fsCache34;
  std::string fsRespostasComando;
  int fsFalhasRX = 0;
  bool fsPoucoPapel = false;
  std::string fsSubModelo;
  std::string fsApplicationPath;

  // The protocol letter is after the given one (features of newer firmware).
  bool ProtocoloApos(char letra) const { return !fsVerProtocolo.empty() && fsVerProtocolo[0] > letra; }
  // The section's data cleaned of NUL bytes and cut at its first ETX.
  std::string Secao(const std::string& secao) { return LimpaRetorno(RetornaInfoECF(secao)); }
};

}  // namespace devices::ecf
