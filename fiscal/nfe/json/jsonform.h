#pragma once
// The NF-e JSON form as one description for both directions: each group
// routine names its members once, and a Form either reads them from the
// parsed tree into the model or builds them from the model's values. Keys
// keep the order in which they are written (ordered_json).

#include <fiscal/nfe/nfe.h>

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace fiscal::nfe::js {

using Json = nlohmann::ordered_json;

// Compact text: no blanks, numbers in general format with at most 15
// significant digits and "." ("12.5", "100", "1E-6"), strings escaped with
// \" \\ \b \t \n \f \r and \u00xx for the other control characters.
std::string Serializar(const Json& j);

// "yyyy-mm-dd"; "" for a zero or negative date.
std::string Data(TDateTime d);
// "yyyy-mm-ddThh:nn:ss.zzz" and its UTC offset ("-03:00"): the offset the
// value was read with, else the configured zone's for the state at that
// time; "" for a zero or negative value.
std::string DataHora(TDateTime d, int cUF, const TOffsetUTC& offset = std::nullopt);
// ISO date or date-time. The offset of a text that has one goes to
// `offset` when the model keeps it (the clock as written), else the time is
// brought to the configured zone's clock; a text without one stays as
// written. "" is no date; anything else raises platform::sys::Exception.
TDateTime LerDataHora(std::string_view text, int cUF, TOffsetUTC* offset = nullptr);

class Form {
 public:
  Form(Json& raiz, bool lendo) : cur_(&raiz), lendo_(lendo) {}

  bool Lendo() const { return lendo_; }
  Json& Atual() { return *cur_; }
  // The state whose offset the date-times carry.
  int cUF = 0;

  // Leaf members; a member whose `grava` is false is not written (reading
  // ignores it). A missing or null member reads as the empty value.
  void Texto(const char* k, std::string& f, bool grava = true);
  void Inteiro(const char* k, int& f, bool grava = true);
  void Numero(const char* k, Currency& f, bool grava = true);
  void Numero(const char* k, double& f, bool grava = true);
  void Data(const char* k, TDateTime& f, bool grava = true);
  void DataHora(const char* k, TDateTime& f, bool grava = true, TOffsetUTC* offset = nullptr);
  template <class E>
  void Codigo(const char* k, E& f, std::string (*paraTexto)(E), E (*deTexto)(bool&, std::string_view),
              bool grava = true) {
    if (!lendo_) {
      if (grava) (*cur_)[k] = paraTexto(f);
      return;
    }
    bool ok = false;
    f = deTexto(ok, LerTexto(k));
  }
  template <class E>
  void Estrito(const char* k, E& f, std::string (*paraTexto)(E), E (*deTexto)(std::string_view),
               bool grava = true) {
    if (!lendo_) {
      if (grava) (*cur_)[k] = paraTexto(f);
      return;
    }
    f = deTexto(LerTexto(k));
  }
  // CNPJ (14 characters) or CPF (11); neither for another length, except
  // that `cnpjVazio` writes CNPJ for an empty text. Reading takes CNPJ when
  // present, else CPF, else leaves the field.
  void CNPJCPF(std::string& f, bool cnpjVazio = false);

  bool Tem(const char* k) const;
  std::string LerTexto(const char* k) const;

  // A nested object: read when present (a member of another kind raises the
  // library's type error), written when `grava`.
  template <class Fn>
  void Grupo(const char* k, bool grava, Fn fn) {
    Json* dentro = Entrar(k, grava);
    if (!dentro) return;
    Json* fora = cur_;
    cur_ = dentro;
    fn();
    cur_ = fora;
    if (!lendo_ && dentro->is_null()) *dentro = Json::object();
  }
  // An array of objects, one per entry; written when the list has an entry.
  // Reading appends an entry per element (a null element gives an entry of
  // empty values).
  template <class L, class Fn>
  void Lista(const char* k, L& lista, Fn fn) {
    if (!lendo_) {
      if (lista.Count() == 0) return;
      Json arr = Json::array();
      Json* fora = cur_;
      for (auto& item : lista) {
        Json obj = Json::object();
        cur_ = &obj;
        fn(item);
        arr.push_back(std::move(obj));
      }
      cur_ = fora;
      (*cur_)[k] = std::move(arr);
      return;
    }
    auto it = cur_->find(k);
    if (it == cur_->end() || it->is_null()) return;
    Json* fora = cur_;
    for (Json& el : it->template get_ref<Json::array_t&>()) {
      auto& item = lista.New();
      if (el.is_null()) continue;
      (void)el.template get_ref<Json::object_t&>();  // another kind is the library's type error
      cur_ = &el;
      fn(item);
      cur_ = fora;
    }
    cur_ = fora;
  }

 private:
  Json* Entrar(const char* k, bool grava);

  Json* cur_;
  bool lendo_;
};

// The groups of the document, in their order.
void GruposNFe(Form& f, TNFe& nfe);
void GruposIdentificacao(Form& f, TNFe& nfe);  // ide to autXML
void GrupoItem(Form& f, TNFe& nfe, TDetCollectionItem& det);
void GrupoImposto(Form& f, TNFe& nfe, TDetCollectionItem& det);
void GruposFechamento(Form& f, TNFe& nfe);  // total to agropecuario

}  // namespace fiscal::nfe::js
