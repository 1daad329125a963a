/*
 * Looks up Brazilian states and municipalities by code or name, first loading what a search needs
 * and then copying the hits into Cidades. A search goes through ObterCidades, which reads the
 * cache if that has not been done, downloads JSON through Get when CidadesCarregadas shows a gap,
 * and then saves the cache. Loading, searching, statistics and saving share ListaUFs and
 * ListaCidades; searches can reorder these lists, so an index holds only until the next sort or
 * change. The indicator methods fill in Area and Populacao for places already in the lists.
 */
#include "ibge.h"

#include "corpo.h"

#include <platform/sys/datetime.h>
#include <platform/sys/encoding.h>
#include <platform/sys/paths.h>
#include <platform/util/text.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fiscal::lookups {

namespace {

using json = nlohmann::ordered_json;
using platform::util::Trim;

// Keeps empty fields, so "a||b" gives three and an empty line gives one; the field counts checked
// in SetAsString depend on this.
std::vector<std::string> Campos(const std::string& linha) {
  std::vector<std::string> c;
  std::size_t inicio = 0;
  for (;;) {
    std::size_t p = linha.find('|', inicio);
    c.push_back(linha.substr(inicio, p == std::string::npos ? std::string::npos : p - inicio));
    if (p == std::string::npos) break;
    inicio = p + 1;
  }
  return c;
}

// std::stol stops at the first character it cannot use, so the end position is compared with the
// length: "12x" is refused, not read as 12. Empty text throws too.
int Inteiro(const std::string& s) {
  std::size_t fim = 0;
  const std::string t = Trim(s);
  long v = std::stol(t, &fim);
  if (fim != t.size()) throw std::invalid_argument("número inválido");
  return static_cast<int>(v);
}

// Accepts a comma or a point as decimal mark but no thousands separator: "1234,5" gives 1234.5,
// while "1.234,5" turns into "1.234.5" and is refused.
double Numero(std::string s) {
  s = Trim(s);
  std::replace(s.begin(), s.end(), ',', '.');
  std::size_t fim = 0;
  double v = std::stod(s, &fim);
  if (fim != s.size()) throw std::invalid_argument("número inválido");
  return v;
}

// Shortest general form, up to 15 significant digits, "." as separator.
std::string TextoArea(double v) {
  if (v == 0) return "0";
  char b[64];
  std::snprintf(b, sizeof b, "%.15g", v);
  return b;
}

// Takes a JSON number or text such as "35"; a missing key, another type or unreadable text gives
// 0. The contains test must come first, because operator[] on a const json is undefined for an
// absent key.
int InteiroJson(const json& o, const char* chave) {
  if (!o.is_object() || !o.contains(chave)) return 0;
  const json& v = o[chave];
  if (v.is_number()) return v.get<int>();
  if (v.is_string()) try {
      return Inteiro(v.get<std::string>());
    } catch (const std::exception&) {
      return 0;
    }
  return 0;
}

std::string TextoJson(const json& o, const char* chave) {
  if (!o.is_object() || !o.contains(chave) || !o[chave].is_string()) return {};
  return o[chave].get<std::string>();
}

// Returns a shared null when the key is missing, so calls can be chained through nested objects
// without checks in between. Otherwise the result refers into o, which must outlive it.
const json& Membro(const json& o, const char* chave) {
  static const json nulo;
  return o.is_object() && o.contains(chave) ? o[chave] : nulo;
}

double NumeroJson(const json& v) {
  if (v.is_number()) return v.get<double>();
  if (v.is_string()) try {
      return Numero(v.get<std::string>());
    } catch (const std::exception&) {
    }
  return 0;
}

// The value of the last period of each place of an indicator answer.
template <class F>
void PercorrerIndicadores(const std::string& texto, F aplicar) {
  const json lista = json::parse(texto);
  if (!lista.is_array()) return;
  for (const json& indicador : lista) {
    const int id = InteiroJson(indicador, "id");
    const json& locais = Membro(indicador, "res");
    if (!locais.is_array()) continue;
    for (const json& local : locais) {
      const int codigo = InteiroJson(local, "localidade");
      const json& periodos = Membro(local, "res");
      double valor = 0;
      // back() is the last period in document order because json is the ordered variant; the
      // default type would sort the keys. A place without periods is still reported, with 0.
      if (periodos.is_object() && !periodos.empty()) valor = NumeroJson(periodos.back());
      aplicar(id, codigo, valor);
    }
  }
}

}  // namespace

// --- items ---

std::string TOrviIBGEUF::AsString() const {
  return std::to_string(CodUF) + "|" + UF + "|" + Nome + "|" + CodRegiao + "|" + Regiao + "|" + TextoArea(Area) + "|" +
         std::to_string(Populacao);
}

void TOrviIBGEUF::SetAsString(const std::string& linha) {
  const auto c = Campos(linha);
  if (c.size() != 7) throw EOrviIBGEException("Linha de UF inválida: " + linha);
  // The fields go into a local object first, so a number that fails to parse leaves the current
  // state unchanged. On success CidadesCarregadas is false again.
  TOrviIBGEUF u;
  u.CodUF = Inteiro(c[0]);
  u.UF = c[1];
  u.Nome = c[2];
  u.CodRegiao = c[3];
  u.Regiao = c[4];
  u.Area = Numero(c[5]);
  u.Populacao = Inteiro(c[6]);
  *this = u;
}

std::string TOrviIBGECidade::AsString() const {
  return std::to_string(CodMunicipio) + "|" + Municipio + "|" + std::to_string(CodUF) + "|" + UF + "|" +
         TextoArea(Area) + "|" + std::to_string(Populacao);
}

void TOrviIBGECidade::SetAsString(const std::string& linha) {
  const auto c = Campos(linha);
  if (c.size() != 6) throw EOrviIBGEException("Linha de Cidade inválida: " + linha);
  TOrviIBGECidade m;
  m.CodMunicipio = Inteiro(c[0]);
  m.Municipio = c[1];
  m.CodUF = Inteiro(c[2]);
  m.UF = c[3];
  m.Area = Numero(c[4]);
  m.Populacao = Inteiro(c[5]);
  *this = m;
}

// The target keeps its own key, so an item made by Copy, which starts blank, ends with an empty
// MunicipioIdx.
void TOrviIBGECidade::Assign(const TOrviIBGECidade& origem) {
  const std::string idx = MunicipioIdx;
  *this = origem;
  MunicipioIdx = idx;
}

// --- lists ---

TOrviIBGEUF& TOrviIBGEUFs::Add() {
  // The caller fills the item in after this returns, so the order counts as unknown from here. Set
  // the key fields before the next sort or Find, which would not notice a later change. The
  // reference stays good while the list grows, since items are held by pointer.
  sorted_ = 0;
  items_.push_back(std::make_unique<TOrviIBGEUF>());
  return *items_.back();
}

void TOrviIBGEUFs::Clear() {
  items_.clear();
  sorted_ = 0;
}

void TOrviIBGEUFs::SortCodUF() {
  if (sorted_ == 1) return;
  std::stable_sort(items_.begin(), items_.end(), [](const auto& a, const auto& b) { return a->CodUF < b->CodUF; });
  sorted_ = 1;
}

void TOrviIBGEUFs::SortNome() {
  if (sorted_ == 2) return;
  std::stable_sort(items_.begin(), items_.end(), [](const auto& a, const auto& b) { return a->Nome < b->Nome; });
  sorted_ = 2;
}

int TOrviIBGEUFs::Find(int codUF) {
  SortCodUF();
  auto it = std::lower_bound(items_.begin(), items_.end(), codUF,
                             [](const auto& item, int c) { return item->CodUF < c; });
  return it != items_.end() && (*it)->CodUF == codUF ? static_cast<int>(it - items_.begin()) : -1;
}

// Only the argument is upper-cased, so a stored UF must be in capitals to match. Unlike the search
// by code, this one leaves the order alone.
int TOrviIBGEUFs::Find(const std::string& uf) const {
  const std::string u = platform::util::UpperCase(uf);
  for (std::size_t i = 0; i < items_.size(); ++i)
    if (items_[i]->UF == u) return static_cast<int>(i);
  return -1;
}

int TOrviIBGEUFs::UFToCodUF(const std::string& uf) const {
  int i = Find(uf);
  return i < 0 ? -1 : items_[static_cast<std::size_t>(i)]->CodUF;
}

// New items have CidadesCarregadas false, which is why ObterUFs sets the flags again after calling
// this.
void TOrviIBGEUFs::AddFromJSonStr(const std::string& texto) {
  Clear();
  const json lista = json::parse(texto);
  if (!lista.is_array()) return;
  for (const json& o : lista) {
    TOrviIBGEUF& u = Add();
    u.CodUF = InteiroJson(o, "id");
    u.UF = TextoJson(o, "sigla");
    u.Nome = TextoJson(o, "nome");
    u.CodRegiao = TextoJson(Membro(o, "regiao"), "sigla");
    u.Regiao = TextoJson(Membro(o, "regiao"), "nome");
  }
}

void TOrviIBGEUFs::ParseJSonStat(const std::string& texto) {
  PercorrerIndicadores(texto, [this](int indicador, int codigo, double valor) {
    int i = Find(codigo);
    if (i < 0) return;
    if (indicador == 48980) (*this)[i].Area = valor;
    else if (indicador == 48985) (*this)[i].Populacao = static_cast<int>(std::trunc(valor));
  });
}

TOrviIBGECidade& TOrviIBGECidades::Add() {
  sorted_ = 0;
  items_.push_back(std::make_unique<TOrviIBGECidade>());
  return *items_.back();
}

// An index out of range throws std::out_of_range. cidade must hold an object, since the sorts and
// operator[] dereference the items.
void TOrviIBGECidades::SetObject(int i, std::unique_ptr<TOrviIBGECidade> cidade) {
  items_.at(static_cast<std::size_t>(i)) = std::move(cidade);
  sorted_ = 0;
}

void TOrviIBGECidades::Clear() {
  items_.clear();
  sorted_ = 0;
}

TOrviIBGECidade& TOrviIBGECidades::Copy(const TOrviIBGECidade& obj) {
  TOrviIBGECidade& c = Add();
  c.Assign(obj);
  return c;
}

void TOrviIBGECidades::SortByCodMunicipio() {
  if (sorted_ == 1) return;
  std::stable_sort(items_.begin(), items_.end(),
                   [](const auto& a, const auto& b) { return a->CodMunicipio < b->CodMunicipio; });
  sorted_ = 1;
}

// Orders by the search key, not by the displayed name, because Find runs its binary search on that
// key. Equal keys keep their previous order.
void TOrviIBGECidades::SortByMunicipio() {
  if (sorted_ == 2) return;
  std::stable_sort(items_.begin(), items_.end(),
                   [](const auto& a, const auto& b) { return a->MunicipioIdx < b->MunicipioIdx; });
  sorted_ = 2;
}

// With exact false the result can equal Count(), when every key is smaller, so callers must test
// the bound. For a prefix it is the place where the names beginning with it start.
int TOrviIBGECidades::Find(const std::string& municipioIdx, bool exact) {
  SortByMunicipio();
  auto it = std::lower_bound(items_.begin(), items_.end(), municipioIdx,
                             [](const auto& item, const std::string& k) { return item->MunicipioIdx < k; });
  const int i = static_cast<int>(it - items_.begin());
  if (it != items_.end() && (*it)->MunicipioIdx == municipioIdx) return i;
  return exact ? -1 : i;
}

int TOrviIBGECidades::Find(int codMunicipio, bool exact) {
  SortByCodMunicipio();
  auto it = std::lower_bound(items_.begin(), items_.end(), codMunicipio,
                             [](const auto& item, int c) { return item->CodMunicipio < c; });
  const int i = static_cast<int>(it - items_.begin());
  if (it != items_.end() && (*it)->CodMunicipio == codMunicipio) return i;
  return exact ? -1 : i;
}

// Does not look for duplicates, so callers must see to it that no state is loaded twice. Without
// an owner, the plain name serves as key.
void TOrviIBGECidades::AddFromJSonStr(const std::string& texto) {
  const json lista = json::parse(texto);
  if (!lista.is_array()) return;
  for (const json& o : lista) {
    TOrviIBGECidade& c = Add();
    c.CodMunicipio = InteiroJson(o, "id");
    c.Municipio = TextoJson(o, "nome");
    c.MunicipioIdx = IBGE ? IBGE->ChaveMunicipio(c.Municipio) : c.Municipio;
    const json& uf = Membro(Membro(Membro(o, "microrregiao"), "mesorregiao"), "UF");
    c.CodUF = InteiroJson(uf, "id");
    c.UF = TextoJson(uf, "sigla");
    // A place without the microrregiao branch gives 0 here through the null of Membro; its state
    // is then taken from the regiao-imediata branch.
    if (c.CodUF == 0) {
      const json& uf2 = Membro(Membro(Membro(o, "regiao-imediata"), "regiao-intermediaria"), "UF");
      c.CodUF = InteiroJson(uf2, "id");
      c.UF = TextoJson(uf2, "sigla");
    }
  }
}

void TOrviIBGECidades::ParseJSonStat(const std::string& texto) {
  PercorrerIndicadores(texto, [this](int indicador, int codigo, double valor) {
    // Places come as the six digits without the check digit.
    int i = Find(codigo * 10, false);
    if (i >= Count() || (*this)[i].CodMunicipio / 10 != codigo) return;
    if (indicador == 29167) (*this)[i].Area = valor;
    else if (indicador == 29171) (*this)[i].Populacao = static_cast<int>(std::trunc(valor));
  });
}

// --- component ---

TOrviIBGE::TOrviIBGE() : ListaCidades(this), Cidades(this), ListaUFs(this) {
  HTTP.minimumTls = platform::net::TlsVersion::Tls1_2;
}

std::string TOrviIBGE::CacheArquivo() {
  // A name with a folder or a backslash is left as it is. An empty name stays empty, which turns
  // the file cache off.
  if (!cacheArquivo_.empty() && cacheArquivo_.find('\\') == std::string::npos &&
      platform::sys::ExtractFilePath(cacheArquivo_).empty())
    cacheArquivo_ = platform::sys::ProgramFolder() + cacheArquivo_;
  return cacheArquivo_;
}

void TOrviIBGE::SetIgnorarCaixaEAcentos(bool v) {
  if (v == ignorar_) return;
  ignorar_ = v;
  // The cache lines do not hold the search key, so reading them again rebuilds MunicipioIdx under
  // the new setting.
  cacheLido_ = false;
}

std::string TOrviIBGE::ChaveMunicipio(const std::string& nome) const {
  return ignorar_ ? platform::util::LowerCase(platform::util::RemoveAccents(nome)) : nome;
}

std::string TOrviIBGE::Get(const std::string& caminho) {
  platform::net::HttpClient cliente(HTTP);
  platform::net::HttpResponse r = cliente.get(URLBase + caminho);
  if (!r.ok())
    throw platform::net::NetError(r.errorText.empty() ? "Falha na consulta ao IBGE" : r.errorText, r.httpCode,
                                  r.internalErrorCode, r.body);
  // A status of 300 or more raises NetError with the body attached, so a redirect or error page
  // does not go on to the JSON parser.
  if (r.httpCode >= 300)
    throw platform::net::NetError("HTTP " + std::to_string(r.httpCode) + " na consulta ao IBGE: " + caminho,
                                  r.httpCode, 0, r.body);
  return detail::TextoDaResposta(r);
}

void TOrviIBGE::ObterUFs() {
  if (!cacheLido_) CarregarCache();
  if (ListaUFs.Count() >= 27) return;
  std::string lembradas;
  for (int i = 0; i < ListaUFs.Count(); ++i) lembradas += (i ? "," : "") + ListaUFs[i].UF;
  ListaUFs.Clear();
  ListaUFs.AddFromJSonStr(Get("/api/v1/localidades/estados/"));
  if (lembradas.empty()) return;
  // The commas at both ends let an abbreviation match only as a whole: with "SP,RJ" remembered,
  // ",SP," is found in ",SP,RJ,". States that came from the cache get their flag back this way.
  const std::string lista = "," + lembradas + ",";
  for (int i = 0; i < ListaUFs.Count(); ++i)
    ListaUFs[i].CidadesCarregadas = lista.find("," + ListaUFs[i].UF + ",") != std::string::npos;
}

void TOrviIBGE::ObterCidades(int codUF) {
  // A state already in the cache needs no download at all.
  if (!cacheLido_) CarregarCache();
  int i = ListaUFs.Find(codUF);
  if (i >= 0 && ListaUFs[i].CidadesCarregadas) return;
  ObterUFs();
  // ObterUFs may have replaced the list, so the earlier index no longer counts.
  i = ListaUFs.Find(codUF);
  if (i < 0) {
    char msg[64];
    std::snprintf(msg, sizeof msg, "Código da UF: %d inválido", codUF);
    throw EOrviIBGEException(msg);
  }
  if (ListaUFs[i].CidadesCarregadas) return;
  char caminho[64];
  std::snprintf(caminho, sizeof caminho, "/api/v1/localidades/estados/%02d/municipios", codUF);
  // A failed Get throws before the municipalities or the flag are touched, so a later call tries
  // this state again.
  const std::string texto = Get(caminho);
  ListaCidades.AddFromJSonStr(texto);
  ListaUFs[ListaUFs.Find(codUF)].CidadesCarregadas = true;
  SalvarCache();
}

void TOrviIBGE::ObterCidades(const std::string& uf) {
  const int codigo = UFToCodUF(uf);
  if (codigo <= 0) throw EOrviIBGEException("UF: " + uf + " inválida");
  ObterCidades(codigo);
}

void TOrviIBGE::ObterCidades() {
  ObterUFs();
  bool todas = true;
  for (int i = 0; i < ListaUFs.Count(); ++i) todas = todas && ListaUFs[i].CidadesCarregadas;
  if (todas) return;
  // The answer covers the whole country and AddFromJSonStr appends, so places from the cache would
  // appear twice if they stayed.
  ListaCidades.Clear();
  ListaCidades.AddFromJSonStr(Get("/api/v1/localidades/municipios"));
  for (int i = 0; i < ListaUFs.Count(); ++i) ListaUFs[i].CidadesCarregadas = true;
  SalvarCache();
}

int TOrviIBGE::UFToCodUF(const std::string& uf) {
  if (!cacheLido_) CarregarCache();
  int codigo = ListaUFs.UFToCodUF(uf);
  // With all 27 states in memory a miss is final; only a shorter list is worth a download.
  if (codigo < 0 && ListaUFs.Count() < 27) {
    ObterUFs();
    codigo = ListaUFs.UFToCodUF(uf);
  }
  return codigo;
}

int TOrviIBGE::BuscarPorCodigo(int codMun) {
  // Old results go first, so a search that throws does not leave earlier hits behind.
  Cidades.Clear();
  if (codMun == 0) throw EOrviIBGEException("Código do Município deve ser informado");
  const std::string texto = std::to_string(codMun);
  // The first two digits of a municipality code are its state: 3550308 loads the places of 35.
  ObterCidades(std::atoi(texto.substr(0, 2).c_str()));
  const int i = ListaCidades.Find(codMun, true);
  if (i >= 0) Cidades.Copy(ListaCidades[i]);
  if (OnBuscaEfetuada) OnBuscaEfetuada(*this);
  return Cidades.Count();
}

int TOrviIBGE::BuscarPorcUF(int cUF) {
  Cidades.Clear();
  ObterCidades(cUF);
  // Find sorts by code, which puts the places of a state side by side: for 35 the loop starts at
  // the first code from 3500000 on and ends at the first place of another state.
  for (int i = ListaCidades.Find(cUF * 100000, false); i < ListaCidades.Count() && ListaCidades[i].CodUF == cUF; ++i)
    Cidades.Copy(ListaCidades[i]);
  if (OnBuscaEfetuada) OnBuscaEfetuada(*this);
  return Cidades.Count();
}

int TOrviIBGE::BuscarPorUF(const std::string& uf) {
  // An unknown abbreviation becomes -1, which ObterCidades refuses with an exception.
  return BuscarPorcUF(UFToCodUF(Trim(uf)));
}

int TOrviIBGE::BuscarPorNome(const std::string& cidade, const std::string& uf, bool exata) {
  Cidades.Clear();
  if (Trim(cidade).empty()) throw EOrviIBGEException("Nome do Município deve ser informado");
  int codUF = 0;
  const bool porUF = !Trim(uf).empty();
  if (porUF) {
    codUF = UFToCodUF(Trim(uf));
    if (codUF < 0) throw EOrviIBGEException("UF " + uf + " não encontrada");
    ObterCidades(codUF);
  } else {
    ObterCidades();
  }
  const std::string chave = ChaveMunicipio(cidade);
  // In key order, names with the same beginning are neighbours, so the loop can stop at the first
  // mismatch: "Campina" runs through "Campina Grande" and "Campinas". An exact search without a
  // match gives -1 and skips the loop.
  for (int i = ListaCidades.Find(chave, exata); i >= 0 && i < ListaCidades.Count(); ++i) {
    const std::string& idx = ListaCidades[i].MunicipioIdx;
    if (exata ? idx != chave : idx.compare(0, chave.size(), chave) != 0) break;
    // A namesake in another state is passed over instead of ending the loop, because the wanted
    // one may come after it.
    if (porUF && ListaCidades[i].CodUF != codUF) continue;
    Cidades.Copy(ListaCidades[i]);
    if (exata) break;
  }
  if (OnBuscaEfetuada) OnBuscaEfetuada(*this);
  return Cidades.Count();
}

// --- cache ---

void TOrviIBGE::CarregarCache() {
  // Set before any work, so a missing cache is not looked for again on each lookup.
  cacheLido_ = true;
  const std::string arquivo = CacheArquivo();
  if (arquivo.empty() && !OnLerCache) return;
  std::vector<std::string> linhas;
  bool tratado = false;
  // The handler may supply lines and set tratado to skip the file. If it leaves tratado false,
  // lines from the file are added after its own.
  if (OnLerCache) OnLerCache(linhas, tratado);
  if (!tratado && !arquivo.empty() && platform::sys::FileExists(arquivo)) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const auto data = fs::last_write_time(arquivo, ec);
    const double dias =
        std::chrono::duration<double, std::ratio<86400>>(fs::file_time_type::clock::now() - data).count();
    // The age is cut to whole days: with a limit of 30, a file of 30.9 days is still used and one
    // of 31 is deleted. A file whose date cannot be read is not expired.
    if (CacheDiasValidade > 0 && !ec && static_cast<long>(dias) > CacheDiasValidade) {
      platform::sys::DeleteFile(arquivo);
      return;
    }
    std::ifstream in(arquivo, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (std::string& linha :
         platform::util::SplitLines(platform::sys::DecodeText(bytes, platform::sys::TextEncoding::Utf8)))
      if (!linha.empty()) linhas.push_back(std::move(linha));
  }
  if (linhas.empty()) return;
  ListaUFs.Clear();
  ListaCidades.Clear();
  for (const std::string& linha : linhas) {
    try {
      // A state line starts with a two-digit code, so its first "|" is at position 2, as in
      // "35|SP|"; in a municipality line such as "3550308|" it comes later.
      if (linha.find('|') == 2) {
        TOrviIBGEUF u;
        u.SetAsString(linha);
        // SalvarCidades writes a state line only ahead of municipalities of that state, so the
        // line itself shows that they were saved.
        u.CidadesCarregadas = true;
        ListaUFs.Add() = u;
      } else {
        TOrviIBGECidade c;
        c.SetAsString(linha);
        c.MunicipioIdx = ChaveMunicipio(c.Municipio);
        ListaCidades.Add() = c;
      }
    } catch (const std::exception&) {
      // A line that does not parse is dropped.
    }
  }
}

std::vector<std::string> TOrviIBGE::SalvarCidades() const {
  // The casts let a const method sort both lists. Their contents stay the same but their order may
  // not, so indexes taken before the call no longer hold.
  auto& cidades = const_cast<TOrviIBGECidades&>(ListaCidades);
  auto& ufs = const_cast<TOrviIBGEUFs&>(ListaUFs);
  cidades.SortByCodMunicipio();
  std::vector<std::string> linhas;
  int anterior = -1;
  for (int i = 0; i < cidades.Count(); ++i) {
    const TOrviIBGECidade& c = cidades[i];
    // In code order, a change of CodUF marks the start of a new state, whose line goes before its
    // places. A state with no municipality in memory gets no line.
    if (c.CodUF != anterior && c.CodUF > 0) {
      const int u = ufs.Find(c.CodUF);
      if (u >= 0) linhas.push_back(ufs[u].AsString());
    }
    anterior = c.CodUF;
    linhas.push_back(c.AsString());
  }
  return linhas;
}

namespace {
void GravarLinhas(const std::string& arquivo, const std::vector<std::string>& linhas) {
  std::string texto;
  for (const std::string& l : linhas) texto += l + "\r\n";
  // Binary mode keeps "\r\n" as built, where text mode on Windows would expand it.
  std::ofstream out(arquivo, std::ios::binary | std::ios::trunc);
  out << platform::sys::EncodeText(texto, platform::sys::TextEncoding::Windows1252);
  if (!out) throw EOrviIBGEException("Não foi possível gravar " + arquivo);
}
}  // namespace

void TOrviIBGE::SalvarCache() {
  const std::string arquivo = CacheArquivo();
  // With neither a path nor a handler there is nowhere to save, and the call returns before the
  // empty-list checks can throw.
  if (arquivo.empty() && !OnGravarCache) return;
  if (ListaUFs.Count() == 0) throw EOrviIBGEException("Tabelas de UF não está na memória");
  if (ListaCidades.Count() == 0) throw EOrviIBGEException("Tabelas de Cidades não está na memória");
  std::vector<std::string> linhas = SalvarCidades();
  bool tratado = false;
  // The handler gets the lines by reference, so its changes reach the file unless it sets tratado.
  if (OnGravarCache) OnGravarCache(linhas, tratado);
  if (!tratado && !arquivo.empty()) GravarLinhas(arquivo, linhas);
}

void TOrviIBGE::SalvarCidades(const std::string& arquivo, bool overwrite) {
  if (Trim(arquivo).empty()) throw EOrviIBGEException("Nome do Arquivo não informado");
  if (platform::sys::FileExists(arquivo) && !overwrite)
    throw EOrviIBGEException("Arquivo " + arquivo + " já existente");
  GravarLinhas(arquivo, SalvarCidades());
}

// --- statistics ---

void TOrviIBGE::ObterEstatisticasUF() {
  // Asks only about states already in ListaUFs, so ObterUFs must have run. The values stay in
  // memory, as nothing here saves the cache.
  std::string locais;
  char b[8];
  for (int i = 0; i < ListaUFs.Count(); ++i) {
    std::snprintf(b, sizeof b, "%02d|", ListaUFs[i].CodUF);
    locais += b;
  }
  ListaUFs.ParseJSonStat(Get("/api/v1/pesquisas/indicadores/48980|48985/resultados/" + locais));
}

void TOrviIBGE::ObterEstatisticasCidades(const std::string& listaMunicipios) {
  // Codes are separated by "|". The places must already be in ListaCidades, since ParseJSonStat
  // skips the others, and SalvarCache throws on empty lists when it has somewhere to save.
  ListaCidades.ParseJSonStat(Get("/api/v1/pesquisas/indicadores/29167|29171/resultados/" + listaMunicipios));
  SalvarCache();
}

void TOrviIBGE::ObterEstatisticasCidade(int codMunicipio) {
  ObterEstatisticasCidades(std::to_string(codMunicipio));
}

void TOrviIBGE::ObterEstatisticasCidadesUF(int codUF) {
  ObterCidades(codUF);
  std::vector<int> codigos;
  for (int i = ListaCidades.Find(codUF * 100000, false); i < ListaCidades.Count() && ListaCidades[i].CodUF == codUF; ++i)
    codigos.push_back(ListaCidades[i].CodMunicipio);
  // The cache is written once at the end, not after every batch.
  const std::string arquivo = cacheArquivo_;
  cacheArquivo_.clear();
  try {
    // A request carries at most 25 codes: 60 places go out as 25, 25 and 10.
    for (std::size_t i = 0; i < codigos.size(); i += 25) {
      std::string lote;
      for (std::size_t j = i; j < std::min(codigos.size(), i + 25); ++j) lote += std::to_string(codigos[j]) + "|";
      ObterEstatisticasCidades(lote);
    }
  } catch (...) {
    // The path must be restored on failure too, or this object would go on without its file cache.
    cacheArquivo_ = arquivo;
    throw;
  }
  cacheArquivo_ = arquivo;
  SalvarCache();
}

void TOrviIBGE::ObterEstatisticasCidadesUF(const std::string& uf) {
  const int codigo = UFToCodUF(uf);
  // An unknown abbreviation is passed over silently here, while ObterCidades raises an exception
  // for it.
  if (codigo > 0) ObterEstatisticasCidadesUF(codigo);
}

}  // namespace fiscal::lookups
