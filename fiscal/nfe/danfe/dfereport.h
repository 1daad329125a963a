#pragma once
// TOrviDFeReport: the base of every printed fiscal document (DANFE, DANFCe,
// DAMDFE). It draws nothing; it holds where and how to print, where a PDF
// goes, the margins, the logo, the footer credits and the formatting of
// quantities, unit values and rates.

#include <functional>
#include <string>
#include <vector>

namespace fiscal::nfe::danfe {

enum TDetFormato : unsigned char { tdetInteger, tdetMascara };

class TCasasDecimais {
 public:
  TDetFormato Formato = tdetInteger;
  std::string MaskqCom = ",0.00";
  std::string MaskvUnCom = ",0.00";
  std::string MaskAliquota = ",0.00";

  int qCom() const { return qCom_; }
  void setqCom(int v);  // above 3 gives 4, below 0 gives 0
  int vUnCom() const { return vUnCom_; }
  void setvUnCom(int v);  // 0..10
  int Aliquota() const { return aliquota_; }
  void setAliquota(int v);  // 0..4

 private:
  int qCom_ = 2, vUnCom_ = 2, aliquota_ = 2;
};

struct TExpandeLogoMarcaConfig {
  int Altura = 0, Esquerda = 0, Topo = 0, Largura = 0;
  bool Dimensionar = false;
  bool Esticar = true;
};

// "," + "0." + n zeros, "0" below 1 place; the leading "," groups thousands.
std::string MascaraCasas(int casas);
// Brazilian formatting of a number by mask; an empty mask is ",0.00".
std::string FormatarNumero(double valor, const std::string& mascara = ",0.00");

inline constexpr const char* kSistemaPadrao = "Projeto Orvi - https://orvi.example.com.br";

class TOrviDFeReport {
 public:
  TOrviDFeReport();
  virtual ~TOrviDFeReport();
  TOrviDFeReport(const TOrviDFeReport&) = delete;
  TOrviDFeReport& operator=(const TOrviDFeReport&) = delete;

  std::string Impressora;  // empty: the system's default printer
  bool MostraPreview = true;
  bool MostraSetup = false;
  bool MostraStatus = true;
  bool UsaSeparadorPathPDF = false;
  std::string Logo;  // a file name, or the picture's bytes
  std::string Sistema = kSistemaPadrao;
  std::string Usuario;
  std::string Site;
  std::string Email;
  double MargemInferior = 8;
  double MargemSuperior = 8;
  double MargemEsquerda = 6;
  double MargemDireita = 5.1;
  bool ExpandeLogoMarca = false;
  TExpandeLogoMarcaConfig ExpandeLogoMarcaConfig;
  TCasasDecimais CasasDecimais;
  bool AlterarEscalaPadrao = false;
  int NovaEscala = 96;
  bool FormularioContinuo = false;
  // Where notes such as a refused logo go; unset, they are appended to
  // "danfe.log" in the program folder.
  std::function<void(const std::string&)> OnLog;

  int NumCopias() const { return numCopias_; }
  void setNumCopias(int v) { if (v >= 0) numCopias_ = v; }

  const std::string& NomeDocumento() const { return nomeDocumento_; }
  void setNomeDocumento(const std::string& v);
  std::string PathPDF();
  void setPathPDF(const std::string& v);
  const std::string& ArquivoPDF() const { return arquivoPDF_; }

  virtual std::string GetSeparadorPathPDF(const std::string& pasta);
  virtual std::string FormatarQuantidade(double valor, bool forcarDecimais = true) const;
  virtual std::string FormatarValorUnitario(double valor) const;
  virtual std::string FormatarAliquota(double valor) const;

  // The logo as picture bytes: the file Logo names, else Logo's own bytes,
  // accepted only as a PNG, JPEG or BMP of at most kLogoMaxBytes. Anything
  // else gives no bytes and a note in the log.
  std::vector<unsigned char> LogoBytes() const;
  // The same check for a picture that must be a file (the watermark); none
  // for an empty name or a missing file, a note in the log for a refused one.
  std::vector<unsigned char> ImagemDeArquivo(const std::string& arquivo) const;
  static constexpr std::size_t kLogoMaxBytes = 4 * 1024 * 1024;
  void Log(const std::string& text) const;

 protected:
  std::string arquivoPDF_;
  int FIndexImpressaoIndividual = 0;
  int FIndexImpressaoEventosIndividual = 0;

 private:
  int numCopias_ = 1;
  std::string nomeDocumento_;
  std::string pathPDF_;
};

// True for the leading bytes of a PNG, JPEG or BMP picture.
bool ImagemConhecida(const std::vector<unsigned char>& bytes);

}  // namespace fiscal::nfe::danfe
