/*
 * Holds the input of a scale load and the object that generates it. Each product is a
 * TOrviCargaBalItem with its own sector, nutrition, tare, supplier and other records by value, so
 * changing one product never affects another. Products and operators sit in owning lists that
 * GerarArquivos does not empty: a caller that reuses the object for a different load clears them
 * first. The same object carries the optional progress callback and, after a run, the paths
 * written.
 */
#pragma once
// TOrviCargaBal: turns a product list (and, for two Toledo layouts, a list of
// scale operators) into the load files label-printing scales import. The
// caller fills Produtos, picks Modelo and calls GerarArquivos with a folder.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/sys/currency.h"
#include "platform/sys/error.h"

namespace backoffice::products::scales {

using platform::sys::Currency;

// A new layout needs a case in ModeloStr, NamesFor and GerarArquivos. The last of these has a
// default branch, so a forgotten case there goes unnoticed by the compiler.
enum TOrviCargaBalModelo {
    modFilizola, modToledo, modUrano, modUranoS, modToledoMGV5, modToledoMGV6, modToledoMGV7,
    modUranoURF32, modRamuza, modToledoMGV5Ver1, modTriunfoRdc429
};
enum TOrviCargaBalTipoVenda { tpvPeso, tpvUnidade, tpvEAN13, tpvEAN13Und };
enum TOrviCargaBalTipoValidade { tpvDias, tpvMeses };
// These enums are unscoped and their names share the namespace: tpUnidades here is a unit of the
// portion, tpUnidade below a household measure, and both convert silently to int.
enum TOrviCargaBalNutriUndPorcao { tpGramas, tpMililitros, tpUnidades };
// Has no counterpart of tpUnidades, so a 429 portion is given in grams or millilitres.
enum TORVICargaBalNutriUndPorcao429 { tpGramas429, tpMililitros429 };
enum TOrviCargaBalNutriPartdecimal { tpPara0, tpPara14, tpPara13, tpPara12, tpPara23, tpPara34 };
enum TOrviCargaBalNutriPartdecimal429 {
    tpPara0_429, tpPara14_429, tpPara13_429, tpPara12_429, tpPara23_429, tpPara34_429
};
enum TOrviCargaBalNutriMedCaseira {
    tpColherSopa, tpColherCafe, tpColherCha, tpXicara, tpDeXicara, tpUnidade, tpPacote, tpFatia,
    tpFatiaFina, tpPedaco, tpFolha, tpPao, tpBiscoito, tpBisnaguinha, tpDisco, tpCopo, tpPorcao,
    tpTablete, tpSache, tpAlmodega, tpBife, tpFile, tpConcha, tpBala, tpPratoFundo, tpPitada, tpLata
};
// The first 27 entries follow TOrviCargaBalNutriMedCaseira in the same order, so equal positions
// mean the same measure. The two measures that exist only here come last, at 27 and 28; inserting
// one earlier would break that match.
enum TOrviCargaBalNutriMedCaseira429 {
    tpColherSopa429, tpColherCafe429, tpColherCha429, tpXicara429, tpDeXicara429, tpUnidade429,
    tpPacote429, tpFatia429, tpFatiaFina429, tpPedaco429, tpFolha429, tpPao429, tpBiscoito429,
    tpBisnaguinha429, tpDisco429, tpCopo429, tpPorcao429, tpTablete429, tpSache429, tpAlmodega429,
    tpBife429, tpFile429, tpConcha429, tpBala429, tpPratoFundo429, tpPitada429, tpLata429,
    tpXicaraCha429, tpPratoRaso429
};

using TOrviCargaBalProgresso =
    std::function<void(const std::string& Mensagem, int ProgressoAtual, int ProgressoTotal)>;

// Lets a caller tell the checks of GerarArquivos from file errors, which are thrown as the base
// type. A handler for this type has to come before one for platform::sys::Exception.
class EOrviCargaBal : public platform::sys::Exception {
public:
    using platform::sys::Exception::Exception;
};

struct TOrviCargaBalSetor {
    std::int32_t Codigo = 0;
    std::string Descricao;
};

struct TOrviCargaBalTaras {
    std::int32_t Codigo = 0;
    std::string Descricao;
    Currency Valor;
    std::int32_t TipoTara = 0;
    Currency ValorMaximoTara;
};

struct TOrviCargaBalFornecedor {
    std::int16_t Codigo = 0;
    std::string Observacao, Descricao1, Descricao2, Descricao3, Descricao4, Descricao5;
};

// TOrviCargaBalConservacao is an alias of this struct and not a separate type: a field added here
// appears in both, and overloads cannot tell them apart. The same goes for TOrviCargaBalExtra1 and
// TOrviCargaBalExtra2.
struct TOrviCargaBalFracionador {
    std::int16_t Codigo = 0;
    std::string Observacao, Descricao1, Descricao2, Descricao3;
};
using TOrviCargaBalConservacao = TOrviCargaBalFracionador;

struct TOrviCargaBalExtra1 {
    std::int16_t Codigo = 0;
    std::string Observacao, Linha1, Linha2, Linha3, Linha4, Linha5;
};
using TOrviCargaBalExtra2 = TOrviCargaBalExtra1;

struct TOrviCargaBalInformacaoExtra {
    std::int32_t Codigo = 0;
    std::string Observacao;
    std::string Receita;
};

// Keyboard and page start at 1 but Tecla at 0, so a product left at the defaults is assigned to no
// key.
struct TOrviCargaBalTeclado {
    std::int32_t Codigo_Teclado = 1;
    std::int32_t Pagina_Teclado = 1;
    std::int32_t Tecla = 0;  // 0 = no key
};

// Carries two sets of nutrition values side by side, the plain fields and those marked 429.
// Nothing here copies one set to the other, so the caller fills each set it needs.
struct TOrviCargaBalNutricional {
    TOrviCargaBalNutricional() { Limpar(); }
    void Limpar();

    std::int32_t Codigo = 0;
    std::string Descricao;
    std::int32_t Qtd = 0;
    TOrviCargaBalNutriUndPorcao UndPorcao = tpGramas;
    std::int32_t PartInteira = 0;
    TOrviCargaBalNutriPartdecimal PartDecimal = tpPara0;
    TOrviCargaBalNutriMedCaseira MedCaseira = tpColherSopa;
    std::int32_t ValorEnergetico = 0;
    Currency Carboidrato, Proteina, GorduraTotal, GorduraSaturada, GorduraTrans, Fibra, Sodio;

    bool QtdeAutomaticaPorcao429 = false;
    std::int32_t QtdePorcEmb429 = 0, QtdePorcao429 = 0;
    TORVICargaBalNutriUndPorcao429 UndPorcao429 = tpGramas429;
    std::int32_t PartIntMedidaCaseira429 = 0;
    TOrviCargaBalNutriPartdecimal429 PartDecMedidaCaseira429 = tpPara0_429;
    TOrviCargaBalNutriMedCaseira429 MedCaseira429 = tpColherSopa429;
    std::int32_t ValorEnergetico429 = 0;
    Currency Carboidrato429;
    // These are double, while Carboidrato429 and the plain fields are Currency. FieldD has an
    // overload for each and converts a double to Currency first, so no more than four decimals
    // reach a record.
    double AcucaresTotais429 = 0, AcucaresAdicionados429 = 0, Proteinas429 = 0, GordurasTotais429 = 0,
           GordurasSaturadas429 = 0, GordurasTrans429 = 0, FibraAlimentar429 = 0, Sodio429 = 0,
           Lactose429 = 0, Galactose429 = 0;
    std::int32_t AltoAcucar429 = 0, AltoGordura429 = 0, AltoSodio429 = 0;
    std::int32_t ImprimeLactoseGalactose = 0;
    double AcucaresAdicionadosEstendido429 = 0, AcucaresTotaisEstendido429 = 0,
           GordurasTotaisEstendido429 = 0, ProteinasEstendido429 = 0;
    bool ImprimeCamposEstendido = false;
};

struct TOrviCargaBalItem {
    std::int32_t Codigo = 0;
    std::string Descricao;
    TOrviCargaBalTipoVenda Tipo = tpvPeso;
    Currency ValorVenda;
    std::int16_t ModeloEtiqueta = 0;
    // Counted in the unit of TipoValidade: 6 is six days by default and six months with tpvMeses.
    std::int16_t Validade = 0;
    TOrviCargaBalTipoValidade TipoValidade = tpvDias;
    // Text and not a number, so letters and leading zeros in a lot survive.
    std::string Lote = "0";
    TOrviCargaBalSetor Setor;
    TOrviCargaBalNutricional Nutricional;
    TOrviCargaBalTaras Tara;
    TOrviCargaBalFornecedor Fornecedor;
    TOrviCargaBalFracionador Fracionador;
    TOrviCargaBalConservacao Conservacao;
    TOrviCargaBalExtra1 Extra1;
    TOrviCargaBalExtra2 Extra2;
    TOrviCargaBalInformacaoExtra InformacaoExtra;
    TOrviCargaBalTeclado Teclado;
    // Kept apart from Tara.Codigo, as the codes below are from the Codigo of their own records.
    // Setting one does not set the other.
    std::int32_t CodigoTara = 0;
    // These are 16-bit, like the Codigo of the matching records, so they end at 32767; CodigoTara
    // is 32-bit.
    std::int16_t CodigoFornecedor = 0, CodigoFracionador = 0, CodigoConservacao = 0, CodigoExtra1 = 0,
                 CodigoExtra2 = 0;
    std::int16_t ImpValidade = 1, ImpEmbalagem = 1;
    std::string EAN13Fornecedor;
    // Held for the caller; no layout writes them.
    std::int32_t CodigoTexto1 = 0, CodigoTexto2 = 0, CodigoTexto3 = 0, CodigoInfoNutr = 0;
};

// Codes and minutes are text and pass through without a numeric conversion, and the one-character
// flags start as a blank. GerarArquivos reads operators for modToledoMGV6 and modToledoMGV7 only.
struct TOrviCargaBalOperador {
    std::string Codigo, Nome, Senha, MinutosLogoff, NomeCompleto, CodigoBarras;
    char Tipo = ' ', Bloqueado = ' ', Logoff = ' ';
};

// An owning list: New appends an item with the defaults; access checks the index.
template <class T>
class TOrviCargaBalList {
public:
    // The reference stays valid while further items are added, because the vector moves only the
    // pointers when it grows. It ends with Delete of that item, Clear or the list itself.
    T& New() { return *items_.emplace_back(std::make_unique<T>()); }
    T& operator[](int index) { return *items_.at(Checked(index)); }
    const T& operator[](int index) const { return *items_.at(Checked(index)); }
    int Count() const { return static_cast<int>(items_.size()); }
    void Clear() { items_.clear(); }
    // Later items move down one index: after Delete(0), the former item 1 is item 0. A loop that
    // deletes as it goes should therefore run from the end.
    void Delete(int index) { items_.erase(items_.begin() + Checked(index)); }

private:
    std::size_t Checked(int index) const {
        // Tested while still signed, since -1 cast to size_t would turn into a huge index. With
        // three items 0 to 2 pass, and 3 raises "List index out of bounds (3)".
        if (index < 0 || index >= Count())
            throw platform::sys::Exception("List index out of bounds (" + std::to_string(index) + ")");
        return static_cast<std::size_t>(index);
    }
    // Owning through unique_ptr also makes the list, and with it TOrviCargaBal, movable but not
    // copyable.
    std::vector<std::unique_ptr<T>> items_;
};
using TOrviCargaBalItens = TOrviCargaBalList<TOrviCargaBalItem>;
using TOrviCargaBalOperadores = TOrviCargaBalList<TOrviCargaBalOperador>;

class TOrviCargaBal {
public:
    TOrviCargaBalModelo Modelo = modFilizola;
    std::string ModeloStr() const;
    TOrviCargaBalItens Produtos;
    TOrviCargaBalOperadores Operadores;
    // Called synchronously from GerarArquivos, which does not catch what it throws.
    TOrviCargaBalProgresso OnProgresso;
    std::vector<std::string> ArquivosGerados;

    // Writes the files of Modelo into ADiretorio; raises EOrviCargaBal on the
    // checks, any file error propagates (files written before it remain).
    void GerarArquivos(const std::string& ADiretorio);

private:
    void Progresso(const std::string& msg, int atual, int total) const {
        // The callback is optional, and calling an empty std::function would throw
        // std::bad_function_call.
        if (OnProgresso) OnProgresso(msg, atual, total);
    }
};

// Text of the word-boundary shortening of an operator's full name.
std::string EncurtarNome(const std::string& nome, std::size_t max);
// Urano framed record: kind, STX, body, hex checksum, ETX.
std::string UranoFrame(char kind, const std::string& body, bool sumKindAndStx, bool upper);

}  // namespace backoffice::products::scales
