#pragma once
// The record writers of each scale layout (used by TOrviCargaBal).
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "backoffice/products/scales/carga_bal.h"

namespace backoffice::products::scales {

// The record lists of one run, in the order their files are written.
enum ListaIndex {
    kProdutos, kSetores, kInfoExtra, kNutricional, kProdNutri, kProdReceita, kTaras, kFornecedores,
    kFracionadores, kExtra1, kExtra2, kConservacao, kTeclado, kOperadores, kListCount
};

class RecordList {
public:
    void Add(std::string line) { lines_.push_back(std::move(line)); }
    // The duplicate rule: a record is added once, where it first occurs.
    bool AddUnique(std::string line) {
        if (!seen_.insert(line).second) return false;
        lines_.push_back(std::move(line));
        return true;
    }
    // Keyboard titles stand before every key record.
    void AddHeadUnique(std::string line) {
        if (seen_.insert(line).second) head_.push_back(std::move(line));
    }
    std::vector<std::string> Lines() const {
        if (head_.empty()) return lines_;
        std::vector<std::string> all = head_;
        all.insert(all.end(), lines_.begin(), lines_.end());
        return all;
    }

private:
    std::vector<std::string> head_, lines_;
    std::unordered_set<std::string> seen_;
};

struct Listas {
    RecordList lists[kListCount];
    RecordList& At(int i) { return lists[i]; }
};

using Passo = std::function<void(int index)>;

void GerarToledo(TOrviCargaBalItens& itens, Listas& l, const Passo& passo);
void GerarMGV(TOrviCargaBalModelo m, TOrviCargaBalItens& itens, Listas& l, const Passo& passo);
void GerarFilizola(TOrviCargaBalItens& itens, Listas& l, const Passo& passo);
void GerarUrano(TOrviCargaBalModelo m, TOrviCargaBalItens& itens, Listas& l, const Passo& passo);
void GerarUranoURF32(TOrviCargaBalItens& itens, Listas& l, const Passo& passo);
void GerarRamuza(TOrviCargaBalItens& itens, Listas& l, const Passo& passo);
std::string RegistroOperador(TOrviCargaBalModelo m, const TOrviCargaBalOperador& op);

// Extra-information code rule shared by Filizola and the MGV5+ layouts.
std::int32_t CodigoInfoExtra(TOrviCargaBalItem& item);

}  // namespace backoffice::products::scales
