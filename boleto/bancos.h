#pragma once
// The identity of every layout kind, one row per kind in ordinal order: number,
// check digit, name, field widths, layout versions, accepted codes and the
// correspondent. The factory builds a layout from its row; a bank has a class
// of its own only where it has behaviour (`classe`), and every other kind is
// the base class under its row's identity.
#include <span>
#include <string>

#include "boleto/types.h"

namespace boleto {

class TOrviCedente;

namespace detail {
struct Registro;
}

// The class that carries a kind's behaviour.
enum class TOrviClasseLayout {
    Base, Brasil, PenseBank, Bradesco, AthenaBradesco, QITechSCD, BocomBBM, MoneyPlus, Banestes, Itau, SofisaItau, Caixa, CaixaSicob,
    SafraBradesco, CitiBank, Santander, SofisaSantander, HSBC, Safra,
    Sicredi, Sisprime, Sicoob, BradescoSICOOB, BrasilSICOOB, Credisan,
    Ailos, Credisis, UnicredRS, UnicredES, UnicredSC, CresolSCRS, Cresol, Uniprime, Sulcredi,
    Pine, PineBradesco, Alfa, C6, Rendimento, Inter, BS2, BTGPactual, Original, Votorantim,
    ABCBrasil, Amazonia, Daycoval, Banrisul,
    Nordeste, BRB, Bic, Mercantil, Banese,
    Pefisa, Fibra, IndustrialBrasil, Cora, Asaas, Sofisa, Vortx
};

// Defaults are the base class's answers; a row states only where it departs.
struct TOrviIdentidadeBanco {
    TOrviTipoCobranca tipo = cobNenhum;
    const char* nomeClasse = "TOrviBancoClass";  // ClassName() of the layout
    TOrviClasseLayout classe = TOrviClasseLayout::Base;
    int numero = 0;
    int digito = 0;
    const char* nome = "Não definido";
    int nossoNumero = 10;  // TamanhoMaximoNossoNum
    int agencia = 4;
    int conta = 10;
    int carteira = 0;
    int numeroDocumento = 15;
    int versaoArquivo = 0;
    int versaoLote = 0;
    const char* moraAceitos = "12";
    const char* geracaoAceitos = "0123456789";
    int correspondente = 0;
    const char* codParametroMovimento = "";
    int moduloInicial = 0;
    int moduloFinal = 0;
    const char* densidade = "";
    const char* orientacao = nullptr;  // one entry of OrientacoesBanco when set
    // The record types its CNAB 400 return has between header and trailer
    // (the detail first): any other is a damaged record, named, never read.
    const char* tiposRetorno400 = "1";
};

// Every row, indexed by the kind's ordinal.
std::span<const TOrviIdentidadeBanco> TabelaDeBancos();
const TOrviIdentidadeBanco& IdentidadeDoBanco(TOrviTipoCobranca tipo);

// The payee's fields a bank's bar code carries for one account: the free
// field (positions 20-44) of a title of a fixed nosso número on `carteira`,
// composed by the kind's own rule. Two payees of one key issue titles the
// bank cannot tell apart by their numbers. Empty when no bar code can be
// composed for the payee (a field the kind needs is missing or refused).
std::string ChaveDaConta(TOrviTipoCobranca tipo, const TOrviCedente& cedente, const std::string& carteira);

// Every record field list of the layouts (the list check runs over them all).
std::span<const detail::Registro* const> RegistrosDasRemessas();

}  // namespace boleto
