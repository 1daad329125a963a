/*
 * Walks a text once from left to right, replacing registered tags with what the callbacks return
 * and copying everything else. Replacements are not scanned again, so tags inside a block's
 * content are left to its callback.
 */
#include "tags.h"

#include <platform/util/text.h>

namespace devices::ecf {

void TOrviTagProcessor::AddTags(const std::vector<std::string>& nomes, const std::vector<std::string>& ajudas,
                                bool bloco) {
  for (std::size_t i = 0; i < nomes.size(); ++i) tags_.push_back({nomes[i], i < ajudas.size() ? ajudas[i] : "", bloco});
}

const TOrviTagProcessor::Tag* TOrviTagProcessor::Acha(const std::string& nome) const {
  // Only the name sought is lowered, so a tag must be registered in lower case to be found.
  std::string baixo = platform::util::LowerCase(nome);
  for (const Tag& t : tags_)
    if (t.nome == baixo) return &t;
  return nullptr;
}

std::string TOrviTagProcessor::DecodificarTagsFormatacao(const std::string& texto) const {
  std::string out;
  std::size_t i = 0;
  while (i < texto.size()) {
    std::size_t fim = texto[i] == '<' ? texto.find('>', i) : std::string::npos;
    if (fim == std::string::npos) {
      out += texto[i++];
      continue;
    }
    std::string nome = texto.substr(i, fim - i + 1);
    const Tag* t = Acha(nome);
    if (!t) {
      out += nome;
      i = fim + 1;
      continue;
    }
    if (t->bloco) {
      std::string fecha = "</" + t->nome.substr(1);
      std::size_t f = platform::util::LowerCase(texto).find(fecha, fim + 1);
      if (f != std::string::npos) {
        std::string conteudo = texto.substr(fim + 1, f - fim - 1);
        out += OnTraduzirTagBloco ? OnTraduzirTagBloco(t->nome, conteudo) : conteudo;
        i = f + fecha.size();
        continue;
      }
    }
    // A block tag whose closing tag is absent also ends here and is treated as a stand-alone one.
    // Without a callback the tag just disappears.
    out += OnTraduzirTag ? OnTraduzirTag(t->nome) : "";
    i = fim + 1;
  }
  return out;
}

}  // namespace devices::ecf
