#pragma once
// TOrviIBGE: states and municipalities by IBGE code and by name, filled on
// demand from the IBGE localities service (JSON) and kept in a local cache
// file ("OrviIBGE.txt" beside the program), so that after the first download
// the lookups work from the file. It can also fetch each place's area and
// population from the IBGE indicator service. One instance serves one thread.
//
// A state whose municipalities are in the cache is answered from the cache
// alone; the list of the 27 states is downloaded only when another state is
// needed.

#include <platform/net/http.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace fiscal::lookups {

class EOrviIBGEException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TOrviIBGE;

struct TOrviIBGEUF {
  bool CidadesCarregadas = false;
  double Area = 0;
  std::string CodRegiao;
  int CodUF = 0;
  std::string Nome;
  int Populacao = 0;
  std::string Regiao;
  std::string UF;

  // "CodUF|UF|Nome|CodRegiao|Regiao|Area|Populacao".
  std::string AsString() const;
  // Raises EOrviIBGEException "Linha de UF inválida: <line>" unless 7 fields.
  void SetAsString(const std::string& linha);
  void Clear() { *this = TOrviIBGEUF(); }
};

struct TOrviIBGECidade {
  int CodMunicipio = 0;
  std::string Municipio;
  int CodUF = 0;
  std::string MunicipioIdx;  // search key (see TOrviIBGE::IgnorarCaixaEAcentos)
  std::string UF;
  double Area = 0;
  int Populacao = 0;

  // "CodMunicipio|Municipio|CodUF|UF|Area|Populacao".
  std::string AsString() const;
  // Raises "Linha de Cidade inválida: <line>" unless 6 fields; MunicipioIdx is left to the caller.
  void SetAsString(const std::string& linha);
  // Copies every field but MunicipioIdx.
  void Assign(const TOrviIBGECidade& origem);
};

// Owning list of states with its sort state (0 none, 1 by code, 2 by name).
class TOrviIBGEUFs {
 public:
  explicit TOrviIBGEUFs(TOrviIBGE* ibge) : IBGE(ibge) {}
  TOrviIBGE* IBGE;

  int Count() const { return static_cast<int>(items_.size()); }
  TOrviIBGEUF& operator[](int i) { return *items_.at(static_cast<std::size_t>(i)); }
  const TOrviIBGEUF& operator[](int i) const { return *items_.at(static_cast<std::size_t>(i)); }
  TOrviIBGEUF& Add();
  void Clear();
  void SortCodUF();
  void SortNome();
  // Binary search by code, -1 when absent.
  int Find(int codUF);
  // Linear, the abbreviation upper-cased; -1 when absent.
  int Find(const std::string& uf) const;
  int UFToCodUF(const std::string& uf) const;
  // Replaces the list with the states of a JSON array of the localities service.
  void AddFromJSonStr(const std::string& json);
  // Area and population of the states from an indicator answer.
  void ParseJSonStat(const std::string& json);

 private:
  std::vector<std::unique_ptr<TOrviIBGEUF>> items_;
  int sorted_ = 0;
};

class TOrviIBGECidades {
 public:
  explicit TOrviIBGECidades(TOrviIBGE* ibge) : IBGE(ibge) {}
  TOrviIBGE* IBGE;

  int Count() const { return static_cast<int>(items_.size()); }
  TOrviIBGECidade& operator[](int i) { return *items_.at(static_cast<std::size_t>(i)); }
  const TOrviIBGECidade& operator[](int i) const { return *items_.at(static_cast<std::size_t>(i)); }
  TOrviIBGECidade& Add();
  // Replaces the item at i (the list is then unsorted).
  void SetObject(int i, std::unique_ptr<TOrviIBGECidade> cidade);
  void Clear();
  // Adds a new item assigned from obj.
  TOrviIBGECidade& Copy(const TOrviIBGECidade& obj);
  void SortByCodMunicipio();
  void SortByMunicipio();
  // Binary searches; exact gives -1 when absent, else the insertion index.
  int Find(const std::string& municipioIdx, bool exact);
  int Find(int codMunicipio, bool exact);
  // Appends the municipalities of a JSON array of the localities service.
  void AddFromJSonStr(const std::string& json);
  void ParseJSonStat(const std::string& json);

 private:
  std::vector<std::unique_ptr<TOrviIBGECidade>> items_;
  int sorted_ = 0;
};

// ConteudoCache (the cache lines), var Tratado.
using TOrviIBGELerGravarCache = std::function<void(std::vector<std::string>&, bool&)>;

class TOrviIBGE {
 public:
  TOrviIBGE();
  TOrviIBGE(const TOrviIBGE&) = delete;
  TOrviIBGE& operator=(const TOrviIBGE&) = delete;

  // Base address of the IBGE data service (a setting).
  std::string URLBase = "https://servicodados.ibge.gov.br";
  platform::net::HttpSettings HTTP;  // time-out, proxy, trust store; TLS 1.2 or later

  // A bare name is put in the program folder (and stored so).
  std::string CacheArquivo();
  void SetCacheArquivo(const std::string& nome) { cacheArquivo_ = nome; }
  int CacheDiasValidade = 0;  // 0: the cache never expires
  bool IgnorarCaixaEAcentos() const { return ignorar_; }
  // A change makes the next lookup read the cache again.
  void SetIgnorarCaixaEAcentos(bool v);

  TOrviIBGECidades ListaCidades;
  TOrviIBGECidades Cidades;  // result of the last search
  TOrviIBGEUFs ListaUFs;

  std::function<void(TOrviIBGE&)> OnBuscaEfetuada;
  TOrviIBGELerGravarCache OnGravarCache;
  TOrviIBGELerGravarCache OnLerCache;

  int BuscarPorCodigo(int codMun);
  int BuscarPorcUF(int cUF);
  int BuscarPorUF(const std::string& uf);
  int BuscarPorNome(const std::string& cidade, const std::string& uf = {}, bool exata = false);

  void ObterUFs();
  void ObterCidades();
  void ObterCidades(int codUF);
  void ObterCidades(const std::string& uf);
  int UFToCodUF(const std::string& uf);
  void CarregarCache();
  void SalvarCache();
  std::vector<std::string> SalvarCidades() const;
  void SalvarCidades(const std::string& arquivo, bool overwrite);

  void ObterEstatisticasUF();
  void ObterEstatisticasCidadesUF(int codUF);
  void ObterEstatisticasCidadesUF(const std::string& uf);
  void ObterEstatisticasCidade(int codMunicipio);
  void ObterEstatisticasCidades(const std::string& listaMunicipios);

  // The search key of a name under the current setting.
  std::string ChaveMunicipio(const std::string& nome) const;

 private:
  std::string Get(const std::string& caminho);
  std::string cacheArquivo_ = "OrviIBGE.txt";
  bool cacheLido_ = false;
  bool ignorar_ = false;
};

}  // namespace fiscal::lookups
