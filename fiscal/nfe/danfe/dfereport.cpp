/*
 * Keeps the settings shared by the printers and turns them into number masks, a PDF target and
 * checked picture bytes. Document name and PDF folder are linked: setting either one can change
 * both, since each setter splits off a path. The default folder is worked out on reading and is
 * not stored. A refused picture gives a log note and an empty result.
 */
#include "dfereport.h"

#include "pastaaplicacao.h"

#include <platform/sys/format.h>
#include <platform/sys/log.h>
#include <platform/util/text.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fiscal::nfe::danfe {

using platform::util::Trim;

void TCasasDecimais::setqCom(int v) { qCom_ = v > 3 ? 4 : std::max(v, 0); }
void TCasasDecimais::setvUnCom(int v) { vUnCom_ = std::clamp(v, 0, 10); }
void TCasasDecimais::setAliquota(int v) { aliquota_ = std::clamp(v, 0, 4); }

std::string MascaraCasas(int casas) {
  // This also keeps a negative count from becoming a huge size_t below. With 3 places the result
  // is ",0.000".
  if (casas < 1) return "0";
  return ",0." + std::string(static_cast<size_t>(casas), '0');
}

std::string FormatarNumero(double valor, const std::string& mascara) {
  return platform::sys::FormatFloat(mascara.empty() ? ",0.00" : mascara, valor);
}

TOrviDFeReport::TOrviDFeReport() = default;
TOrviDFeReport::~TOrviDFeReport() = default;

namespace {

// Splits at the last "/" or "\": folder with its separator, and the name.
void Separar(const std::string& s, std::string& pasta, std::string& nome) {
  const size_t corte = s.find_last_of("/\\");
  if (corte == std::string::npos) {
    pasta.clear();
    nome = s;
  } else {
    pasta = s.substr(0, corte + 1);
    nome = s.substr(corte + 1);
  }
}

bool TemExtensao(const std::string& nome) {
  // A dot needs text after it: "nota." has no extension, while "v1.2" counts as having one.
  const size_t ponto = nome.rfind('.');
  return ponto != std::string::npos && ponto + 1 < nome.size();
}

}  // namespace

void TOrviDFeReport::setNomeDocumento(const std::string& v) {
  if (v == nomeDocumento_) return;
  std::string pasta, nome;
  Separar(Trim(v), pasta, nome);
  // The folder is taken even when no name follows: "saida/" changes only the folder, while
  // "saida/nota" stores "saida/" and "nota.pdf".
  if (!pasta.empty()) pathPDF_ = IncluirBarraFinal(pasta);
  if (nome.empty()) return;
  if (!TemExtensao(nome)) nome += ".pdf";
  nomeDocumento_ = nome;
}

void TOrviDFeReport::setPathPDF(const std::string& v) {
  if (v == pathPDF_) return;
  std::string valor = Trim(v), pasta, nome;
  Separar(valor, pasta, nome);
  // A last part with an extension is taken as a file name, so a folder such as "v1.2" needs a
  // final separator. The name passed on holds no separator, so setNomeDocumento leaves the folder
  // to the line below; a bare "nota.pdf" empties valor and the former folder stands.
  if (TemExtensao(nome)) {
    setNomeDocumento(nome);
    valor = pasta;
  }
  if (!valor.empty()) pathPDF_ = IncluirBarraFinal(valor);
}

std::string TOrviDFeReport::PathPDF() {
  std::string r = Trim(pathPDF_);
  if (r.empty()) r = PastaAplicacao() + "pdf/";
  // An override may return a folder without its final separator, so one is added again; callers
  // can append a file name directly.
  if (UsaSeparadorPathPDF) r = IncluirBarraFinal(GetSeparadorPathPDF(r));
  return r;
}

std::string TOrviDFeReport::GetSeparadorPathPDF(const std::string& pasta) { return pasta; }

std::string TOrviDFeReport::FormatarQuantidade(double valor, bool forcarDecimais) const {
  double inteira = 0;
  const double fracao = std::modf(valor, &inteira);
  // With forcarDecimais false, a whole quantity such as 2.0 skips the mask, while 2.5 still goes
  // through it.
  if (fracao > 0 || forcarDecimais) {
    return FormatarNumero(valor, CasasDecimais.Formato == tdetMascara ? CasasDecimais.MaskqCom
                                                                      : MascaraCasas(CasasDecimais.qCom()));
  }
  return platform::sys::FloatToStr(valor);
}

std::string TOrviDFeReport::FormatarValorUnitario(double valor) const {
  return FormatarNumero(valor, CasasDecimais.Formato == tdetMascara ? CasasDecimais.MaskvUnCom
                                                                    : MascaraCasas(CasasDecimais.vUnCom()));
}

std::string TOrviDFeReport::FormatarAliquota(double valor) const {
  return FormatarNumero(valor, CasasDecimais.Formato == tdetMascara ? CasasDecimais.MaskAliquota
                                                                    : MascaraCasas(CasasDecimais.Aliquota()));
}

bool ImagemConhecida(const std::vector<unsigned char>& b) {
  auto comeca = [&](std::initializer_list<unsigned char> m) {
    // The size test comes first so that std::equal never reads past a short or empty vector.
    return b.size() >= m.size() && std::equal(m.begin(), m.end(), b.begin());
  };
  return comeca({0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}) || comeca({0xFF, 0xD8, 0xFF}) ||
         comeca({'B', 'M'});
}

void TOrviDFeReport::Log(const std::string& text) const {
  if (OnLog) {
    OnLog(text);
    return;
  }
  try {
    platform::sys::AppendLog(PastaAplicacao() + "danfe.log", text);
  } catch (...) {
    // a log that cannot be written must not stop the print
  }
}

std::vector<unsigned char> TOrviDFeReport::ImagemDeArquivo(const std::string& arquivo) const {
  std::error_code ec;
  if (arquivo.empty() || !std::filesystem::is_regular_file(arquivo, ec)) return {};
  const auto tamanho = std::filesystem::file_size(arquivo, ec);
  // Checked before reading, so an oversized file is never loaded into memory.
  if (ec || tamanho > kLogoMaxBytes) {
    Log("Imagem \"" + arquivo + "\" ignorada: arquivo maior que o permitido.");
    return {};
  }
  std::ifstream in(arquivo, std::ios::binary);
  std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (!ImagemConhecida(bytes)) {
    Log("Imagem \"" + arquivo + "\" ignorada: não é uma imagem PNG, JPEG ou BMP.");
    return {};
  }
  return bytes;
}

std::vector<unsigned char> TOrviDFeReport::LogoBytes() const {
  std::vector<unsigned char> bytes;
  if (Logo.empty()) return bytes;
  std::error_code ec;
  // Long text, or text with a NUL, is taken as picture bytes without asking the file system. A
  // name that matches no regular file also goes to the else branch, where its own characters face
  // the signature test.
  const bool arquivo = Logo.size() < 4096 && Logo.find('\0') == std::string::npos &&
                       std::filesystem::is_regular_file(Logo, ec);
  if (arquivo) {
    const auto tamanho = std::filesystem::file_size(Logo, ec);
    if (ec || tamanho > kLogoMaxBytes) {
      Log("Logo \"" + Logo + "\" ignorado: arquivo maior que o permitido.");
      return {};
    }
    std::ifstream in(Logo, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  } else {
    if (Logo.size() > kLogoMaxBytes) {
      Log("Logo ignorado: imagem maior que o permitido.");
      return {};
    }
    bytes.assign(Logo.begin(), Logo.end());
  }
  if (!ImagemConhecida(bytes)) {
    // Only a file is named in the note; raw picture bytes stay out of the log.
    Log(arquivo ? "Logo \"" + Logo + "\" ignorado: não é uma imagem PNG, JPEG ou BMP."
                : std::string("Logo ignorado: não é uma imagem PNG, JPEG ou BMP."));
    return {};
  }
  return bytes;
}

}  // namespace fiscal::nfe::danfe
