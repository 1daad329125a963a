/*
 * Turns an NF-e model into JSON text and parsed JSON back into the model, through one set of group
 * routines. GruposNFe runs the pass over a Form, whose cursor points at the object being read or
 * built; each leaf method reads or writes its key there, by the direction fixed at construction.
 * Missing and null members count as empty, and numbers may arrive as text. Date-times need the
 * state code, so the identification group has to run before other groups that carry one.
 * Serializar then writes a finished tree as compact text.
 */
#include "jsonform.h"

#include <fiscal/dfe/fusohorario.h>
#include <platform/sys/error.h>
#include <platform/sys/format.h>

#include <charconv>
#include <cmath>
#include <cstdio>

namespace fiscal::nfe::js {

namespace sys = platform::sys;

namespace {

// Walks the tree itself so that doubles go through FloatToStr; the other leaf values are left to
// dump().
void Escrever(const Json& j, std::string& out) {
  switch (j.type()) {
    case Json::value_t::object: {
      out += '{';
      bool primeiro = true;
      for (auto it = j.begin(); it != j.end(); ++it) {
        if (!primeiro) out += ',';
        primeiro = false;
        // Wrapping the key in a Json string lets dump() quote and escape it. With the replace
        // handler, bytes that are not valid UTF-8 become U+FFFD instead of raising an error.
        out += Json(it.key()).dump(-1, ' ', false, Json::error_handler_t::replace);
        out += ':';
        Escrever(it.value(), out);
      }
      out += '}';
      break;
    }
    case Json::value_t::array: {
      out += '[';
      for (std::size_t i = 0; i < j.size(); ++i) {
        if (i) out += ',';
        Escrever(j[i], out);
      }
      out += ']';
      break;
    }
    case Json::value_t::number_float:
      out += sys::FloatToStr(j.get<double>(), sys::InvariantFormatSettings());
      break;
    default:
      out += j.dump(-1, ' ', false, Json::error_handler_t::replace);
  }
}

bool LerNumeroTexto(std::string_view s, double& v) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  // from_chars accepts no leading plus sign.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  // The whole text has to be consumed: "12.5" passes, while "12,5" stops at the comma and fails.
  return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size();
}

const Json* Membro(const Json& obj, const char* k) {
  auto it = obj.find(k);
  return it == obj.end() || it->is_null() ? nullptr : &*it;
}

double Numero(const Json* m) {
  if (!m) return 0;
  if (m->is_string()) {
    double v = 0;
    const auto& s = m->get_ref<const std::string&>();
    if (!LerNumeroTexto(s, v)) throw sys::Exception("'" + s + "' is not a valid floating point value");
    return v;
  }
  return m->get<double>();
}

}  // namespace

std::string Serializar(const Json& j) {
  std::string out;
  Escrever(j, out);
  return out;
}

std::string Data(TDateTime d) { return d <= 0 ? std::string() : sys::FormatDateTime("yyyy-mm-dd", d); }

std::string DataHora(TDateTime d, int cUF, const TOffsetUTC& offset) {
  if (d <= 0) return {};
  return sys::FormatDateTime("yyyy-mm-dd'T'hh:nn:ss.zzz", d) +
         dfe::FormatarOffset(offset ? *offset : dfe::OffsetConfiguradoMinutos(cUF, d));
}

TDateTime LerDataHora(std::string_view text, int cUF, TOffsetUTC* guardado) {
  // Cleared before the early return, so that an empty text leaves no offset from an earlier value.
  if (guardado) guardado->reset();
  if (text.empty()) return 0;
  TDateTime d = 0;
  int offset = 0;
  bool comOffset = false;
  if (!sys::TryISO8601ToDateTime(text, d, &offset, &comOffset))
    throw sys::Exception("'" + std::string(text) + "' is not a valid date and time");
  if (comOffset && guardado) {
    *guardado = offset;
  } else if (comOffset) {
    // The zone is looked up for the instant in UTC. A text of 10:00 at -04:00 (-240) in a zone of
    // -180 becomes d + 60/1440, which is 11:00; rounding to whole milliseconds (86400000 a day)
    // drops the floating-point residue.
    const int local = dfe::OffsetConfiguradoMinutos(cUF, d - offset / 1440.0);
    if (local != offset) d = std::round((d + (local - offset) / 1440.0) * 86400000.0) / 86400000.0;
  }
  return d;
}

bool Form::Tem(const char* k) const { return Membro(*cur_, k) != nullptr; }

std::string Form::LerTexto(const char* k) const {
  const Json* m = Membro(*cur_, k);
  if (!m) return {};
  // An unquoted 55 reads as "55". A kind other than number or string raises the library's type
  // error.
  if (m->is_number()) return Serializar(*m);
  return m->get<std::string>();
}

void Form::Texto(const char* k, std::string& f, bool grava) {
  if (!lendo_) {
    if (grava) (*cur_)[k] = f;
    return;
  }
  f = LerTexto(k);
}

void Form::Inteiro(const char* k, int& f, bool grava) {
  if (!lendo_) {
    if (grava) (*cur_)[k] = f;
    return;
  }
  const Json* m = Membro(*cur_, k);
  if (!m)
    f = 0;
  else if (m->is_string())
    f = sys::StrToInt(m->get_ref<const std::string&>());
  else
    f = m->get<int>();
}

void Form::Numero(const char* k, Currency& f, bool grava) {
  if (!lendo_) {
    if (grava) (*cur_)[k] = static_cast<double>(f.Raw()) / Currency::kScale;
    return;
  }
  // The js:: qualifier is needed because the members named Numero hide the free function.
  f = Currency::FromDouble(js::Numero(Membro(*cur_, k)));
}

void Form::Numero(const char* k, double& f, bool grava) {
  if (!lendo_) {
    if (grava) (*cur_)[k] = f;
    return;
  }
  f = js::Numero(Membro(*cur_, k));
}

void Form::Data(const char* k, TDateTime& f, bool grava) {
  if (!lendo_) {
    if (grava) (*cur_)[k] = js::Data(f);
    return;
  }
  f = LerDataHora(LerTexto(k), cUF);
}

void Form::DataHora(const char* k, TDateTime& f, bool grava, TOffsetUTC* offset) {
  if (!lendo_) {
    if (grava) (*cur_)[k] = js::DataHora(f, cUF, offset ? *offset : TOffsetUTC{});
    return;
  }
  f = LerDataHora(LerTexto(k), cUF, offset);
}

void Form::CNPJCPF(std::string& f, bool cnpjVazio) {
  if (!lendo_) {
    if (f.size() == 14 || (cnpjVazio && f.empty()))
      (*cur_)["CNPJ"] = f;
    else if (f.size() == 11)
      (*cur_)["CPF"] = f;
    return;
  }
  if (Tem("CNPJ"))
    f = LerTexto("CNPJ");
  else if (Tem("CPF"))
    f = LerTexto("CPF");
}

Json* Form::Entrar(const char* k, bool grava) {
  if (!lendo_) {
    if (!grava) return nullptr;
    // The returned pointer leads into the parent's own storage. ordered_json keeps its members in
    // a vector, so adding a key to the parent while the group is open would invalidate it.
    Json& novo = (*cur_)[k];
    novo = Json::object();
    return &novo;
  }
  auto it = cur_->find(k);
  if (it == cur_->end() || it->is_null()) return nullptr;
  (void)it->get_ref<Json::object_t&>();  // another kind is the library's type error
  return &*it;
}

void GruposNFe(Form& f, TNFe& nfe) {
  f.Grupo("infNFe", true, [&] {
    if (f.Lendo()) {
      const std::string id = f.LerTexto("Id");
      // The key without its prefix, held in the model's form ("NFe" and the key).
      nfe.infNFe.ID = id.size() > 3 ? "NFe" + id.substr(3, 44) : std::string();
      // A comma is accepted as the decimal separator, so "4,00" gives 4; a missing or unreadable
      // version becomes 4.0.
      std::string v = f.LerTexto("versao");
      for (char& c : v)
        if (c == ',') c = '.';
      double d = 0;
      nfe.infNFe.Versao = LerNumeroTexto(v, d) ? d : 4.0;
    } else {
      f.Atual()["Id"] = nfe.infNFe.ID;
      f.Atual()["versao"] = sys::FloatToStr(nfe.infNFe.Versao, sys::InvariantFormatSettings());
    }
    // Has to come first: it sets the Form's state code, and on reading Ipi takes its default from
    // the tpNF loaded here.
    GruposIdentificacao(f, nfe);
    f.Lista("det", nfe.Det, [&](TDetCollectionItem& det) { GrupoItem(f, nfe, det); });
    GruposFechamento(f, nfe);
  });
  auto& s = nfe.infNFeSupl;
  f.Grupo("infNFeSupl", !s.qrCode.empty() && s.qrCode.find_first_not_of(' ') != std::string::npos, [&] {
    f.Texto("qrCode", s.qrCode);
    f.Texto("urlChave", s.urlChave);
  });
}

}  // namespace fiscal::nfe::js
