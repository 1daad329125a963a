#pragma once
// TOrviTagProcessor: formatting tags in report and coupon texts ("<e>", "</e>",
// "<ean13>...</ean13>"). Registered stand-alone tags are replaced by what
// OnTraduzirTag gives; registered block tags, with their content, by what
// OnTraduzirTagBloco gives. Unregistered tags stay in the text.
#include <functional>
#include <string>
#include <vector>

namespace devices::ecf {

class TOrviTagProcessor {
 public:
  struct Tag {
    std::string nome;   // "<e>", "</e>", "<ean13>"
    std::string ajuda;  // help text kept with the tag
    bool bloco = false;
  };

  void AddTags(const std::vector<std::string>& nomes, const std::vector<std::string>& ajudas, bool bloco);
  const std::vector<Tag>& Tags() const { return tags_; }
  std::function<std::string(const std::string& tag)> OnTraduzirTag;
  std::function<std::string(const std::string& tag, const std::string& conteudo)> OnTraduzirTagBloco;

  std::string DecodificarTagsFormatacao(const std::string& texto) const;

 private:
  const Tag* Acha(const std::string& nome) const;
  std::vector<Tag> tags_;
};

}  // namespace devices::ecf
