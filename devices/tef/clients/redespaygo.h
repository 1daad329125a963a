#pragma once
// The PayGo networks with their SAT/NFC-e acquirer codes and CNPJs. Built
// into the program; a "RedesPayGo.txt" in the program folder replaces it.
#include <memory>
#include <string>
#include <vector>

namespace devices::tef {

struct TOrviTEFPayGoRede {
    int FCodRede = 0;
    std::string FNomeTrad;
    std::string FNomePGWeb;
    int FCodSATCFe = 999;
    std::string FCNPJ;
};

class TOrviTEFPayGoTabelaRedes {
public:
    // Empty names take the program folder's "RedesPayGo.txt" and the
    // built-in table "RedesPayGo".
    explicit TOrviTEFPayGoTabelaRedes(const std::string& aFileName = "", const std::string& aResourceName = "");

    void Load();
    bool Carregada() const { return fCarregada; }
    const TOrviTEFPayGoRede* Find(int aCodigo);
    const TOrviTEFPayGoRede* FindPGWeb(const std::string& aNomePGWeb);

    const std::string& FileName() const { return fFileName; }
    // An existing file or empty; a missing one raises "Arquivo: %s não encontrado".
    void SetFileName(const std::string& v);
    const std::string& ResourceName() const { return fResourceName; }
    void SetResourceName(const std::string& v);
    int Count() const { return static_cast<int>(fRedes.size()); }
    TOrviTEFPayGoRede& Objects(int i) { return fRedes[static_cast<std::size_t>(i)]; }
    void Add(const TOrviTEFPayGoRede& obj) { fRedes.push_back(obj); }

private:
    void CarregarSeNecessario();
    std::vector<TOrviTEFPayGoRede> fRedes;
    std::string fFileName;
    std::string fResourceName;
    bool fCarregada = false;
    bool fPrecisaCarregar = true;
};

// The one table of the program.
TOrviTEFPayGoTabelaRedes& TabelaRedesPayGo();

// The built-in text, as the resource holds it.
const std::string& RecursoRedesPayGo();

}  // namespace devices::tef
