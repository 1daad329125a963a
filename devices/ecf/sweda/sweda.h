#pragma once
// TOrviECFSweda: Sweda printers of the ESC "." text protocol (7000 / 9000 impact printers,
// generations A to D, and the ST thermal ones with a detail memory). A command is ESC "."
// + text + "}", with no length, sequence or checksum; the answer is text between "." and
// "}". The status answers ".-P" and the waits for the end of printing do not fit the
// byte frames of the generic engine, so only the model row is a description.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "devices/ecf/protocol/ecfprotocolo.h"

namespace devices::ecf {

std::shared_ptr<const TOrviECFProtocolo> ProtocoloSweda();

// Protocol generations; compared by their order.
enum class TOrviECFSwedaVersao : unsigned char { swdNenhum, swdA, swdB, swdC, swdD, swdST };

class TOrviECFSweda : public TOrviECFProtocoloClass {
 public:
  explicit TOrviECFSweda(platform::device::TOrviDevice* device);

  TOrviECFSwedaVersao VersaoSweda() { return GetVersaoSweda(); }
  TOrviECFSwedaVersao GetVersaoSweda();
  char ModeloSweda() const { return fsModeloSweda; }
  TDateTime EsperaMinima() const { return fsEsperaMinima; }
  const std::string& OldSeq() const { return fsOldSeq; }

  // Seconds of the minimum print wait for a time-out (0: none).
  static int SegundosEsperaMinima(int timeOut);
  // The error text an answer maps to ("" for none); a good answer keeps its token in
  // fsOldSeq, and the low-paper warning is given here.
  std::string TextoErroResposta(const std::string& resposta);

  void Ativar() override;
  std::string EnviaComando_ECF(const std::string& cmd) override;
  bool VerificaFimLeitura(std::string& retorno, TDateTime& tempoLimite) override;
  bool VerificaFimImpressao(TDateTime& tempoLimite) override;
  TOrviECFEstado GetEstado() override;
  std::string GetNumVersao() override;
  std::string GetSubModeloECF() override { return fsSubModeloECF; }
  bool GetArredonda() override { return fsArredonda; }

  // Waits up to milliseconds for one of the states; ends silently on time-out.
  void AguardaEstado(const std::set<TOrviECFEstado>& estados, int milissegundos);
  // A report the printer sends to the computer: the command, then "++" until ".]}".
  void LeRelatorioSerial(const std::string& cmd, std::vector<std::string>& linhas);
  // Drains what the line still brings, logs it and purges the port.
  void DescartaBuffer(const std::string& origem);

 protected:
  std::string fsNumVersao, fsNumCRO, fsSubModeloECF, fsNumECF;
  char fsModeloSweda = ' ';
  bool fsArredonda = false;
  int fsVinculado = 0;
  std::string fsOldSeq;
  double fsTotalPago = -1;
  std::string fsCMDVinculado;
  TOrviECFSwedaVersao fsVersaoSweda = TOrviECFSwedaVersao::swdNenhum;
  TDateTime fsEsperaMinima = 0;
  bool fsEmVinculado = false;

 private:
  void Linha(bool alta);
};

}  // namespace devices::ecf
