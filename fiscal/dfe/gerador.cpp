/*
 * Builds an XML text piece by piece while collecting alerts about its content. Callers open a
 * group with wGrupo, add fields and close the group again; nothing checks that the closings match,
 * so the caller keeps the order. Fields pass through wCampo, which formats the value, records
 * alerts against the current group chain and then appends the element. The CNPJ and CPF writers
 * reduce their input to digits first and add a validity check of their own. An alert never stops
 * the writing, so ListaDeAlertas has to be read before the text is used or saved.
 */
#include "gerador.h"

#include "xmlbase.h"
#include "xmlwriter.h"

#include <platform/util/text.h>

#include <fstream>
#include <stdexcept>

namespace fiscal::dfe {

namespace {

using platform::util::Trim;

constexpr const char* kNenhumValor = "Nenhum valor informado";
constexpr const char* kTamanhoMenor = "Tamanho menor que o mínimo permitido";
constexpr const char* kTamanhoMaior = "Tamanho maior que o máximo permitido";
constexpr const char* kConteudoInvalido = "Conteúdo inválido";

std::string Digitos(std::string_view s) {
  return platform::util::OnlyNumbers(Trim(s));
}

}  // namespace

// A negative level gives no blanks; cast unchecked to size_t it would ask for an enormous string.
std::string TGerador::Identacao() const {
  int n = Opcoes.TamanhoIdentacao * Opcoes.NivelIdentacao;
  return std::string(n > 0 ? static_cast<std::size_t>(n) : 0, ' ');
}

void TGerador::wGrupo(std::string_view tag, std::string_view id, bool identar) {
  const bool fechando = !tag.empty() && tag.front() == '/';
  const std::string nome = fechando ? "/" + Prefixo + std::string(tag.substr(1)) : Prefixo + std::string(tag);
  // Set on closing too, so a closing call without an id leaves IDNivel empty.
  IDNivel = platform::util::UpperCase(id);

  if (!fechando) {
    tagNivel_ += "<" + nome + ">";
  } else if (nome.rfind("/det", 0) == 0) {
    // Closing an item cuts everything of the item out of the chain.
    std::size_t p = tagNivel_.find("<det");
    // The search text has no closing bracket, so an item opened with attributes is found as well.
    // Everything from the first such entry to the end of the chain goes, inner groups included.
    if (p != std::string::npos) tagNivel_.erase(p);
  } else {
    // An entry recorded with its attributes does not match and stays.
    std::string entrada = "<" + nome.substr(1) + ">";
    std::size_t p = tagNivel_.find(entrada);
    if (p != std::string::npos) tagNivel_.erase(p, entrada.size());
  }

  // The level drops before a closing tag is written and rises after an opening one, so both line
  // up. With 3 blanks per level, a group at level 1 has its tags at 3 blanks and its fields at 6.
  // Opening and closing need the same identar value, or the level drifts for the rest of the
  // document.
  if (identar && fechando) --Opcoes.NivelIdentacao;
  if (Opcoes.IdentarXML)
    ArquivoFormatoXML += Identacao() + "<" + nome + ">\r\n";
  else
    ArquivoFormatoXML += "<" + nome + ">";
  if (identar && !fechando) ++Opcoes.NivelIdentacao;
}

void TGerador::wCampo(TOrviTipoCampo tipo, std::string_view idIn, std::string_view tagIn, int min,
                      int max, int ocorrencias, const TOrviValor& valor, std::string_view descricao,
                      bool parseTextoXML, std::string_view atributo) {
  // Leaves before the type check, so a skipped field raises nothing and records no alert.
  if (ocorrencias < 0) return;
  switch (tipo) {
    case tcDe7: case tcBool: case tcDatUSA: case tcDatBol:
      // No writer of the system passes these types to this writer.
      throw std::invalid_argument("wCampo: unsupported field type for " + std::string(tagIn));
    default:
      break;
  }
  const std::string id = Trim(idIn);
  const std::string tag = Prefixo + Trim(tagIn);

  detail::CampoFormatado f = detail::FormatarCampo(tipo, valor, min, max, ocorrencias, Opcoes.DecimalChar,
                                                   Opcoes.SuprimirDecimais, tag);
  if (f.conteudoInvalido) wAlerta(id, tag, descricao, kConteudoInvalido);

  std::string msg;
  // Measured before the text is treated and escaped below, so an escaped ampersand still counts as
  // it did in the value.
  const auto len = static_cast<int>(platform::util::Length(f.text));
  // With min 2 and max 60, a required empty field gets the first message and a one-letter text the
  // second. An empty optional field gets none, and neither does a required one whose min is 0.
  if (ocorrencias == 1 && f.empty && min > 0)
    msg = kNenhumValor;
  else if (len < min && len >= 1)
    msg = kTamanhoMenor;
  if (len > max) msg = kTamanhoMaior;
  if (!msg.empty() && msg != kNenhumValor && !f.empty) msg += " [" + valor.ToText() + "]";
  // An empty msg is dropped by wAlerta, so the call needs no condition.
  wAlerta(id, tag, descricao, msg);

  // Stands after the alerts so that validation alone still reports everything.
  if (Opcoes.SomenteValidar) return;

  const std::string attr = atributo.empty() ? std::string() : " " + std::string(atributo);
  if (ocorrencias == 1 && f.empty) {
    if (Opcoes.IdentarXML) {
      ArquivoFormatoXML += Identacao() + "<" + tag +
                           (Opcoes.TagVaziaNoFormatoResumido ? "/>" : "></" + tag + ">") + "\r\n";
    } else {
      ArquivoFormatoXML += "<" + tag + attr + (Opcoes.TagVaziaNoFormatoResumido ? "/>" : "></" + tag + ">");
    }
    return;
  }
  if (f.empty) return;

  const std::string conteudo =
      parseTextoXML ? TratarTextoGerador(Opcoes.RetirarEspacos, f.text, Opcoes.RetirarAcentos, true, Opcoes.QuebraLinha)
                    : f.text;
  std::string elemento = "<" + tag + attr + ">" + conteudo + "</" + tag + ">";
  if (Opcoes.IdentarXML) elemento = Identacao() + elemento + "\r\n";
  ArquivoFormatoXML += elemento;
}

void TGerador::wAlerta(std::string_view id, std::string_view tag, std::string_view descricao,
                       std::string_view alerta) {
  if (Trim(alerta).empty()) return;
  ListaDeAlertas.push_back(detail::FormatarAlerta(Opcoes.FormatoAlerta, tagNivel_, id, tag, descricao, alerta));
}

void TGerador::wCampoCNPJCPF(std::string_view id1, std::string_view id2, std::string_view cnpjcpf,
                             bool obrigatorio, bool preencheZeros) {
  std::string d = Digitos(cnpjcpf);
  std::size_t n = d.size();
  const int occ = obrigatorio ? 1 : 0;
  // Length alone picks the element: 9 digits become a CPF with two leading zeros, 12 digits a CNPJ
  // with two. Raising n along with the padding keeps the length check at the end from reporting a
  // padded number.
  if (n >= 1 && n <= 11) {
    if (preencheZeros && n != 11) {
      d.insert(0, 11 - n, '0');
      n = 11;
    }
    wCampo(tcStr, id2, "CPF", 0, 11, occ, d);
    if (!CPFValido(d)) wAlerta(id2, "CPF", "CPF", kConteudoInvalido);
  } else {
    // A required empty number is filled up to 14 zeros here, while an optional one stays empty and
    // writes no element.
    if (preencheZeros && n < 14 && (obrigatorio || n > 0)) {
      d.insert(0, 14 - n, '0');
      n = 14;
    }
    wCampo(tcStr, id1, "CNPJ", 0, 14, occ, d);
    if (n > 0 && !CNPJValido(d)) wAlerta(id1, "CNPJ", "CNPJ", kConteudoInvalido);
  }
  // Reached by numbers left short because preencheZeros is off, and by those above 14 digits. The
  // min of 0 passed to wCampo means a short number gets no size alert there.
  if (n != 0 && n != 11 && n != 14)
    wAlerta(std::string(id1) + "-" + std::string(id2), "CNPJ-CPF", "CNPJ/CPF", kConteudoInvalido);
}

void TGerador::wCampoDocumento(std::string_view id, std::string_view tag, int tamanho,
                               std::string_view descricao, std::string_view documento, int cPais,
                               bool obrigatorio, bool cnpj) {
  // The empty element is written even when obrigatorio is false, and min 0 keeps it free of
  // alerts.
  if (cPais != 1058) {
    wCampo(tcStr, id, tag, 0, 0, 1, "");
    return;
  }
  std::string d = Digitos(documento);
  wCampo(tcEsp, id, tag, tamanho, tamanho, obrigatorio ? 1 : 0, d, descricao);
  if (!(cnpj ? CNPJValido(d) : CPFValido(d))) wAlerta(id, tag, descricao, kConteudoInvalido);
}

void TGerador::wCampoCNPJ(std::string_view id, std::string_view cnpj, int cPais, bool obrigatorio) {
  wCampoDocumento(id, "CNPJ", 14, "CNPJ(MF)", cnpj, cPais, obrigatorio, true);
}

void TGerador::wCampoCPF(std::string_view id, std::string_view cpf, int cPais, bool obrigatorio) {
  wCampoDocumento(id, "CPF", 11, "CPF", cpf, cPais, obrigatorio, false);
}

bool TGerador::SalvarArquivo(const std::string& caminhoArquivo, TpcnFormatoGravacao formato) {
  // Binary mode keeps the line ends exactly as built; an existing file is replaced.
  std::ofstream out(caminhoArquivo, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error("Não foi possível gravar o arquivo: " + caminhoArquivo);
  out << (formato == fgTXT ? ArquivoFormatoTXT : ArquivoFormatoXML);
  if (!out) throw std::runtime_error("Não foi possível gravar o arquivo: " + caminhoArquivo);
  return true;
}

}  // namespace fiscal::dfe
