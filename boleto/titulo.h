#pragma once
// A collection title (boleto) with its payer, guarantor, occurrence, settlement
// data, invoice references, PIX data and web-service return. Titles are created
// by the component (CriarTituloNaLista) or by the return readers. Several writes
// consult the bank layout chosen in the component's selector at the moment of
// writing (widths, accepted codes): choose the bank first.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iosfwd>
#include <iterator>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "boleto/configuracoes.h"
#include "boleto/detail/memoria.h"
#include "boleto/retornows.h"
#include "boleto/types.h"

namespace boleto {

class TOrviBoleto;
class TOrviTitulo;

// A short text kept inside the object: up to 30 bytes need no allocation (a
// return's "seu número" has 25), a longer one goes to the heap. Reads as a
// std::string_view; assigned from any text.
class TOrviTextoCurto {
public:
    TOrviTextoCurto() {
        buf_[0] = '\0';
        buf_[kTam] = 0;
    }
    TOrviTextoCurto(const TOrviTextoCurto& o) : TOrviTextoCurto() { assign(o.view()); }
    TOrviTextoCurto& operator=(const TOrviTextoCurto& o) {
        if (this != &o) assign(o.view());
        return *this;
    }
    TOrviTextoCurto& operator=(std::string_view texto) {
        assign(texto);
        return *this;
    }
    ~TOrviTextoCurto() {
        if (Longo()) delete[] Dados();
    }

    void assign(std::string_view texto);
    void clear() { assign(std::string_view()); }
    const char* data() const { return Longo() ? Dados() : buf_; }
    const char* c_str() const { return data(); }
    std::size_t size() const {
        if (!Longo()) return static_cast<unsigned char>(buf_[kTam]);
        std::size_t n;
        std::memcpy(&n, buf_ + sizeof(char*), sizeof n);
        return n;
    }
    bool empty() const { return size() == 0; }
    std::string_view view() const { return std::string_view(data(), size()); }
    operator std::string_view() const { return view(); }
    std::string str() const { return std::string(view()); }

    friend bool operator==(const TOrviTextoCurto& a, const TOrviTextoCurto& b) { return a.view() == b.view(); }
    friend bool operator==(const TOrviTextoCurto& a, std::string_view b) { return a.view() == b; }
    friend std::ostream& operator<<(std::ostream& out, const TOrviTextoCurto& t);

private:
    // 32 bytes: a short text NUL-ended in the first 31 and its length in the
    // last; a long one's pointer and length at the start, kLongo in the last.
    static constexpr std::size_t kCurto = 30;
    static constexpr std::size_t kTam = 31;
    static constexpr unsigned char kLongo = 0xFF;
    bool Longo() const { return static_cast<unsigned char>(buf_[kTam]) == kLongo; }
    char* Dados() const {
        char* p;
        std::memcpy(&p, buf_, sizeof p);
        return p;
    }
    void SetLongo(char* dados, std::size_t n) {
        std::memcpy(buf_, &dados, sizeof dados);
        std::memcpy(buf_ + sizeof dados, &n, sizeof n);
        buf_[kTam] = static_cast<char>(kLongo);
    }
    alignas(8) char buf_[32];
};

// A short list of texts (return reasons and their descriptions) packed in one
// string, each entry ended by a NUL: a title's reasons mostly fit in the
// string's own buffer, so reading a return makes no list per title.
class TOrviListaCurta {
public:
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;
        using pointer = const std::string_view*;
        using reference = std::string_view;
        const_iterator() = default;
        const_iterator(const char* p) : p_(p) {}
        std::string_view operator*() const { return std::string_view(p_); }
        const_iterator& operator++() {
            p_ += std::char_traits<char>::length(p_) + 1;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator old = *this;
            ++*this;
            return old;
        }
        bool operator==(const const_iterator&) const = default;

    private:
        const char* p_ = nullptr;
    };
    using iterator = const_iterator;
    using value_type = std::string_view;

    void push_back(std::string_view texto) {
        dados_.append(texto);
        dados_.push_back('\0');
    }
    void emplace_back(std::string_view texto) { push_back(texto); }
    // Each entry ends in the one NUL it holds.
    std::size_t size() const { return static_cast<std::size_t>(std::count(dados_.begin(), dados_.end(), '\0')); }
    bool empty() const { return dados_.empty(); }
    void clear() { dados_.clear(); }
    std::string_view operator[](std::size_t i) const {
        auto it = begin();
        while (i--) ++it;
        return *it;
    }
    const_iterator begin() const { return const_iterator(dados_.data()); }
    const_iterator end() const { return const_iterator(dados_.data() + dados_.size()); }
    TStringList Lista() const { return TStringList(begin(), end()); }

    bool operator==(const TOrviListaCurta&) const = default;
    friend bool operator==(const TOrviListaCurta& a, const TStringList& b) {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
    }

private:
    std::string dados_;
};

class TOrviSacadoAvalista {
public:
    TOrviPessoa Pessoa = pFisica;
    std::string NomeAvalista, CNPJCPF, Logradouro, Numero, Complemento, Bairro, Cidade, UF, CEP, Email,
        Fone, InscricaoNr;
};

class TOrviSacado {
public:
    TOrviPessoa Pessoa = pFisica;
    TOrviSacadoAvalista SacadoAvalista;
    std::string NomeSacado, CNPJCPF, Logradouro, Numero, Complemento, Bairro, Cidade, UF, CEP, Email, Fone,
        Mensagem;

    const std::string& Avalista() const { return SacadoAvalista.NomeAvalista; }
    void SetAvalista(const std::string& v) { SacadoAvalista.NomeAvalista = v; }
};

class TOrviOcorrencia {
public:
    explicit TOrviOcorrencia(TOrviTitulo& owner) : owner_(&owner) {}
    TOrviTipoOcorrencia Tipo = toRemessaRegistrar;
    TOrviComplementoOcorrenciaOutrosDados ComplementoOutrosDados = TCompDesconto;
    // Asked of the bank layout of the owner title's component. A title read from a
    // return keeps the code the bank sent (while Tipo stays the kind it was read
    // as): both give that code and its text, an unknown code as itself.
    std::string Descricao() const;
    std::string CodigoBanco() const;
    void DefinirCodigoRetorno(int codigo);
    // The code a return carried, "" when none (or Tipo was changed since).
    std::string CodigoRetorno() const;

private:
    TOrviTitulo* owner_;
    int codigoRetorno_ = -1;
    TOrviTipoOcorrencia tipoRetorno_ = toRemessaRegistrar;
};

struct TOrviTituloLiquidacao {
    int Banco = 0;
    std::string Agencia, Origem, FormaPagto;
};

struct TOrviDadosNFe {
    std::string NumNFe;
    Currency ValorNFe;
    TDateTime EmissaoNFe = 0;
    std::string ChaveNFe;
};

// Owning list; GetObject outside 0..Count-1 raises std::out_of_range. Items
// made with Emplace live in blocks the list holds (a return of thousands of
// titles allocates a few dozen blocks, not one piece per title, and freeing
// walks them in memory order); items given to Add keep their own allocation.
template <class T>
class TOrviOwningList {
public:
    TOrviOwningList() = default;
    TOrviOwningList(TOrviOwningList&& o) noexcept : items_(std::move(o.items_)), blocos_(std::move(o.blocos_)) {
        o.items_.clear();
        o.blocos_.clear();
        TomarBytes(o);
    }
    TOrviOwningList& operator=(TOrviOwningList&& o) noexcept {
        if (this != &o) {
            Clear();
            items_ = std::move(o.items_);
            blocos_ = std::move(o.blocos_);
            o.items_.clear();
            o.blocos_.clear();
            TomarBytes(o);
        }
        return *this;
    }
    ~TOrviOwningList() { Clear(); }

    int Add(std::unique_ptr<T> item) {
        items_.push_back({item.get(), false});
        item.release();
        return Count() - 1;
    }
    // Constructs the item in the list's own storage.
    template <class... Args>
    T& Emplace(Args&&... args) {
        if (blocos_.empty() || blocos_.back().usados == blocos_.back().capacidade) NovoBloco();
        Bloco& bloco = blocos_.back();
        T* item = ::new (static_cast<void*>(bloco.dados + bloco.usados)) T(std::forward<Args>(args)...);
        ++bloco.usados;
        // The next item's memory is fetched while this one is filled.
        if (bloco.usados < bloco.capacidade) Antecipar(bloco.dados + bloco.usados);
        try {
            items_.push_back({item, true});
        } catch (...) {
            item->~T();
            --bloco.usados;
            throw;
        }
        return *item;
    }
    // While set, a block of the largest size is first asked of `fonte` (null
    // when it has none): kPedaco bytes the list then owns and gives back with
    // detail::LiberarPedaco (a return's memory of lines already read).
    void FonteDeBlocos(void* (*fonte)(void*), void* contexto) {
        fonte_ = fonte;
        contextoFonte_ = contexto;
    }
    // n bytes that live as long as the list's items (small blocks of theirs):
    // taken from pieces that double from 4 kB up to 2 MB, freed by Clear.
    char* Bytes(std::size_t n) {
        if (n > bytesLivres_) {
            const std::size_t tamanho = std::max(n, bytes_.empty() ? std::size_t(4096)
                                                                   : std::min(ultimoBytes_ * 2, std::size_t(2) << 20));
            char* p = static_cast<char*>(detail::AlocarGrande(tamanho));
            try {
                bytes_.push_back(p);
            } catch (...) {
                std::free(p);
                throw;
            }
            proximoByte_ = p;
            bytesLivres_ = ultimoBytes_ = tamanho;
        }
        char* r = proximoByte_;
        proximoByte_ += n;
        bytesLivres_ -= n;
        return r;
    }
    // Room for n items' places (a return's reader knows its lines before its titles).
    void Reservar(std::size_t n) {
        if (n <= items_.capacity()) return;
        items_.reserve(n);
        detail::PaginasGrandes(items_.data(), items_.capacity() * sizeof(Item));
    }
    T& GetObject(int index) const {
        if (index < 0 || index >= Count())
            throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
        return *items_[static_cast<std::size_t>(index)].item;
    }
    T& operator[](int index) const { return GetObject(index); }
    int Count() const { return static_cast<int>(items_.size()); }
    // The place of `item` in the list, -1 when it is not there. Asked in list
    // order (a remittance numbering its titles), each answer is found at once
    // after the previous one.
    int IndexOf(const T* item) const {
        const std::size_t seguinte = ultimoIndice_ + 1;
        if (seguinte < items_.size() && items_[seguinte].item == item) return static_cast<int>(ultimoIndice_ = seguinte);
        for (std::size_t k = 0; k < items_.size(); ++k)
            if (items_[k].item == item) return static_cast<int>(ultimoIndice_ = k);
        return -1;
    }
    void Clear() {
        // A long list is mostly out of the cache: the items a few places ahead
        // are fetched while one is destroyed.
        constexpr std::size_t kAdiante = 4;
        for (std::size_t k = 0; k < items_.size(); ++k) {
            if (k + kAdiante < items_.size()) Antecipar(items_[k + kAdiante].item);
            Destruir(items_[k]);
        }
        items_.clear();
        for (Bloco& b : blocos_) {
            if (b.pedaco) detail::LiberarPedaco(b.dados);
            else std::free(b.dados);
        }
        blocos_.clear();
        for (char* p : bytes_) std::free(p);
        bytes_.clear();
        proximoByte_ = nullptr;
        bytesLivres_ = ultimoBytes_ = 0;
    }
    // An item of a block leaves its place empty until Clear.
    void Delete(int index) {
        GetObject(index);
        Destruir(items_[static_cast<std::size_t>(index)]);
        items_.erase(items_.begin() + index);
    }

private:
    struct Item {
        T* item;
        bool noBloco;
    };
    struct Bloco {
        T* dados;
        std::size_t capacidade, usados;
        bool pedaco;  // from the block source
    };
    mutable std::size_t ultimoIndice_ = static_cast<std::size_t>(-1);  // IndexOf's last answer
    static void Antecipar(const T* item) {
        const char* p = reinterpret_cast<const char*>(item);
        for (std::size_t i = 0; i < sizeof(T); i += 64) __builtin_prefetch(p + i);
    }
    static void Destruir(Item& i) {
        if (i.noBloco) i.item->~T();
        else delete i.item;
    }
    // Blocks double from a few items up to about 64 KB.
    void NovoBloco() {
        // Blocks double up to 2 MB (huge pages where the system gives them: a
        // long return's titles then cost a few page faults, not one per 4 kB).
        static_assert(alignof(T) <= alignof(std::max_align_t));
        constexpr std::size_t kMaximo = sizeof(T) >= (std::size_t(2) << 20) ? 1 : (std::size_t(2) << 20) / sizeof(T);
        // A list reserved for a long return starts with whole blocks.
        const std::size_t primeiro = items_.capacity() >= kMaximo ? kMaximo : std::min<std::size_t>(4, kMaximo);
        const std::size_t n = blocos_.empty() ? primeiro : std::min(blocos_.back().capacidade * 2, kMaximo);
        T* dados = nullptr;
        if (fonte_ && n == kMaximo && n * sizeof(T) <= detail::kPedaco) dados = static_cast<T*>(fonte_(contextoFonte_));
        const bool pedaco = dados != nullptr;
        if (!dados) dados = static_cast<T*>(detail::AlocarGrande(n * sizeof(T)));
        try {
            blocos_.push_back({dados, n, 0, pedaco});
        } catch (...) {
            if (pedaco) detail::LiberarPedaco(dados);
            else std::free(dados);
            throw;
        }
    }

    void TomarBytes(TOrviOwningList& o) noexcept {
        bytes_ = std::move(o.bytes_);
        o.bytes_.clear();
        proximoByte_ = o.proximoByte_;
        bytesLivres_ = o.bytesLivres_;
        ultimoBytes_ = o.ultimoBytes_;
        o.proximoByte_ = nullptr;
        o.bytesLivres_ = o.ultimoBytes_ = 0;
    }

    std::vector<Item> items_;
    std::vector<Bloco> blocos_;
    std::vector<char*> bytes_;
    char* proximoByte_ = nullptr;
    std::size_t bytesLivres_ = 0, ultimoBytes_ = 0;
    void* (*fonte_)(void*) = nullptr;
    void* contextoFonte_ = nullptr;
};

using TListadeBoletos = TOrviOwningList<TOrviTitulo>;
using TOrviListadeNFes = TOrviOwningList<TOrviDadosNFe>;

// What only printing and remittances use: texts, instructions and the
// remittance-only codes. A title made by a return reader never has one.
struct TOrviTituloImpressao {
    std::string LocalPagamento, EspecieMod;
    TStringList Mensagem, Informativo, Detalhamento, Instrucoes;
    std::string Instrucao1, Instrucao2, Instrucao3, Instrucao4, Instrucao5;
    std::string ArquivoLogoEmp, Competencia, TextoLivre;
    std::string UsoBanco, OrgaoNegativador, HoraBaixa, Referencia, Versao;
};

// Terms only remittances and printing use: the second and third discounts,
// the payment limit and the partial payment rules. A title made by a return
// reader never has one.
struct TOrviTituloCondicoes {
    TOrviTipoDesconto TipoDesconto2 = tdNaoConcederDesconto;
    TOrviTipoDesconto TipoDesconto3 = tdNaoConcederDesconto;
    TDateTime DataDesconto2 = 0, DataDesconto3 = 0, DataLimitePagto = 0;
    Currency ValorDesconto2, ValorDesconto3, ValorDescontoAntDia;
    TTipo_Pagamento TipoPagamento = tpNao_Aceita_Valor_Divergente;
    int QtdePagamentoParcial = 0, QtdeParcelas = 0;
    Currency ValorMinPagamento, ValorMaxPagamento, PercentualMinPagamento, PercentualMaxPagamento;
};

class TOrviTitulo {
public:
    explicit TOrviTitulo(TOrviBoleto& boleto);
    ~TOrviTitulo() { SoltarLido(); }
    TOrviTitulo(const TOrviTitulo&) = delete;
    TOrviTitulo& operator=(const TOrviTitulo&) = delete;

    TOrviBoleto& OrviBoleto() const { return *boleto_; }

    TDateTime DataRegistro = 0;
    TDateTime DataDocumento = 0;
    TDateTime DataProcessamento = 0;
    TOrviAceiteTitulo Aceite = atNao;
    TOrviCarteiraEnvio CarteiraEnvio = tceCedente;
    TOrviCodigoDesconto CodigoDesconto = cdSemDesconto;
    TOrviCodigoJuros CodigoMoraJuros = cjIsento;
    TOrviCodigoMulta CodigoMulta = cmValorFixo;
    TOrviCodigoNegativacao CodigoNegativacao = cnNaoProtestar;
    // The printing and instruction group (TOrviTituloImpressao), made on the
    // first write: a title read from a return never needs one. Through a const
    // title an absent group reads empty, and LocalPagamento as the bank's text
    // (the bank keeps it while titles without a group are in its list).
    std::string& LocalPagamento() { return Impressao().LocalPagamento; }
    const std::string& LocalPagamento() const;
    std::string& EspecieMod() { return Impressao().EspecieMod; }
    const std::string& EspecieMod() const { return ImpressaoLida().EspecieMod; }
    TStringList& Mensagem() { return Impressao().Mensagem; }
    const TStringList& Mensagem() const { return ImpressaoLida().Mensagem; }
    TStringList& Informativo() { return Impressao().Informativo; }
    const TStringList& Informativo() const { return ImpressaoLida().Informativo; }
    TStringList& Detalhamento() { return Impressao().Detalhamento; }
    const TStringList& Detalhamento() const { return ImpressaoLida().Detalhamento; }
    TStringList& Instrucoes() { return Impressao().Instrucoes; }
    const TStringList& Instrucoes() const { return ImpressaoLida().Instrucoes; }
    std::string& Instrucao1() { return Impressao().Instrucao1; }
    const std::string& Instrucao1() const { return ImpressaoLida().Instrucao1; }
    std::string& Instrucao2() { return Impressao().Instrucao2; }
    const std::string& Instrucao2() const { return ImpressaoLida().Instrucao2; }
    std::string& Instrucao3() { return Impressao().Instrucao3; }
    const std::string& Instrucao3() const { return ImpressaoLida().Instrucao3; }
    std::string& Instrucao4() { return Impressao().Instrucao4; }
    const std::string& Instrucao4() const { return ImpressaoLida().Instrucao4; }
    std::string& Instrucao5() { return Impressao().Instrucao5; }
    const std::string& Instrucao5() const { return ImpressaoLida().Instrucao5; }
    std::string& ArquivoLogoEmp() { return Impressao().ArquivoLogoEmp; }
    const std::string& ArquivoLogoEmp() const { return ImpressaoLida().ArquivoLogoEmp; }
    std::string& Competencia() { return Impressao().Competencia; }
    const std::string& Competencia() const { return ImpressaoLida().Competencia; }
    std::string& TextoLivre() { return Impressao().TextoLivre; }
    const std::string& TextoLivre() const { return ImpressaoLida().TextoLivre; }
    // Printed, and read from some returns: up to 14 digits, blanks and "-./"
    // are kept inside the title (a return's titles allocate nothing for it),
    // any other text beside the groups.
    std::string NossoNumeroCorrespondente() const;
    void SetNossoNumeroCorrespondente(std::string_view value);
    std::string& UsoBanco() { return Impressao().UsoBanco; }
    const std::string& UsoBanco() const { return ImpressaoLida().UsoBanco; }
    std::string& OrgaoNegativador() { return Impressao().OrgaoNegativador; }
    const std::string& OrgaoNegativador() const { return ImpressaoLida().OrgaoNegativador; }
    std::string& HoraBaixa() { return Impressao().HoraBaixa; }
    const std::string& HoraBaixa() const { return ImpressaoLida().HoraBaixa; }
    std::string& Referencia() { return Impressao().Referencia; }
    const std::string& Referencia() const { return ImpressaoLida().Referencia; }
    std::string& Versao() { return Impressao().Versao; }
    const std::string& Versao() const { return ImpressaoLida().Versao; }
    bool TemImpressao() const { return grupos_ && grupos_->impressao_; }
    bool TemCondicoes() const { return grupos_ && grupos_->condicoes_; }
    // The payer, created on first write: titles read from a return file never
    // need one, and it is a third of a title. Read through a const title, an
    // absent payer reads as an empty one.
    TOrviSacado& Sacado();
    const TOrviSacado& Sacado() const;
    // A return's payer (kind, document, name): kept in one small block until
    // Sacado() is first asked for, which then makes the payer from it.
    void SacadoDoRetorno(TOrviPessoa pessoa, std::string_view cnpjcpf, std::string_view nome);
    bool Verso = false;
    TOrviTipoDesconto TipoDesconto = tdNaoConcederDesconto;
    TOrviOcorrencia OcorrenciaOriginal;
    TDateTime DataOcorrencia = 0, DataCredito = 0, DataAbatimento = 0, DataDesconto = 0, DataMoraJuros = 0,
              DataMulta = 0, DataBaixa = 0;
    Currency ValorDespesaCobranca, ValorAbatimento, ValorDesconto, ValorIOF, ValorOutrasDespesas, ValorOutrosCreditos;
    // From a return, in every layout: the amount the payer paid (both the same),
    // and the net amount the bank credits where the layout carries it (CNAB 240).
    Currency ValorPago, ValorRecebido, ValorCreditado;
    double ValorMoraJuros = 0;
    double PercentualMulta = 0;
    bool MultaValorFixo = false;

private:
    // In the padding after MultaValorFixo (the cache line the destructor reads anyway).
    bool nossoNumeroAguardaCarteira_ = false;  // set before a carteira its bank sizes it by
    // Made by CriarTituloNaLista during a read: a payer block read then lives in
    // the list's own bytes (freed with the list), not in an allocation of its own.
    bool lidoNaLista_ = false;
    mutable bool sacadoDaLista_ = false;

public:
    TOrviTipoImpressao TipoImpressao = tipNormal;
    TOrviCaracTitulo CaracTitulo = tcSimples;
    // The members that own memory stay together (with the private ones that
    // follow): freeing a list of titles reads only these few cache lines.
    std::string NumeroDocumento;
    std::string EspecieDoc = "DM";
    TOrviTextoCurto SeuNumero;
    std::string CodigoLiquidacao, CodigoLiquidacaoDescricao;
    TOrviListaCurta MotivoRejeicaoComando, DescricaoMotivoRejeicaoComando;
    TOrviTituloLiquidacao Liquidacao;

    // Digits only, left-filled with "0" to the bank's maximum; longer raises
    // "Tamanho Máximo do Nosso Número é: <n>". A zero number reads as the
    // web-service return's number when that one is present. Set before the
    // carteira of a bank whose width needs it, the digits are sized when the
    // carteira comes (and refused then).
    std::string NossoNumero() const;
    void SetNossoNumero(std::string_view value);
    const std::string& Carteira() const { return carteira_; }
    void SetCarteira(std::string_view value);
    const std::string& CodigoMora() const { return RemessaLida().codigoMora; }
    void SetCodigoMora(const std::string& value);
    const std::string& CodigoGeracao() const { return RemessaLida().codigoGeracao; }
    void SetCodigoGeracao(const std::string& value);
    Currency ValorDocumento() const { return valorDocumento_; }
    // Rounded to 2 decimals by the ABNT rule (half to even).
    void SetValorDocumento(Currency value);
    int Parcela() const { return parcela_; }
    void SetParcela(int value);
    int TotalParcelas() const { return totalParcelas_; }
    void SetTotalParcelas(int value);
    const std::string& LinhaDigitada() const { return RemessaLida().linhaDigitada; }

    // Due date and the protest / negativation pairs kept consistent with it.
    TDateTime Vencimento() const { return vencimento_; }
    void SetVencimento(TDateTime value);
    TDateTime DataProtesto() const { return RemessaLida().protesto.data; }
    void SetDataProtesto(TDateTime value);
    int DiasDeProtesto() const { return RemessaLida().protesto.dias; }
    void SetDiasDeProtesto(int value);
    TOrviTipoDiasIntrucao TipoDiasProtesto() const { return RemessaLida().protesto.tipo; }
    void SetTipoDiasProtesto(TOrviTipoDiasIntrucao value);
    TDateTime DataNegativacao() const { return RemessaLida().negativacao.data; }
    void SetDataNegativacao(TDateTime value);
    int DiasDeNegativacao() const { return RemessaLida().negativacao.dias; }
    void SetDiasDeNegativacao(int value);
    TOrviTipoDiasIntrucao TipoDiasNegativacao() const { return RemessaLida().negativacao.tipo; }
    void SetTipoDiasNegativacao(TOrviTipoDiasIntrucao value);

    TOrviListadeNFes& ListaDadosNFe() { return Remessa().listaDadosNFe; }
    const TOrviListadeNFes& ListaDadosNFe() const { return RemessaLida().listaDadosNFe; }
    // Fills emv, url and txId from the web-service return when emv is empty
    // (created on first use, as the payer).
    TOrviBoletoPIXQRCode& QrCode();
    // Created on first use: titles read from a return file never need one.
    TOrviBoletoRetornoWS& RetornoWeb();
    const TOrviBoletoRetornoWS& RetornoWeb() const;
    // The second and third discounts, the payment limit and the partial
    // payment terms (TOrviTituloCondicoes), made on the first write as the
    // printing group is; through a const title an absent group reads as the defaults.
    TOrviTipoDesconto& TipoDesconto2() { return Condicoes().TipoDesconto2; }
    TOrviTipoDesconto TipoDesconto2() const { return CondicoesLidas().TipoDesconto2; }
    TOrviTipoDesconto& TipoDesconto3() { return Condicoes().TipoDesconto3; }
    TOrviTipoDesconto TipoDesconto3() const { return CondicoesLidas().TipoDesconto3; }
    TDateTime& DataDesconto2() { return Condicoes().DataDesconto2; }
    TDateTime DataDesconto2() const { return CondicoesLidas().DataDesconto2; }
    TDateTime& DataDesconto3() { return Condicoes().DataDesconto3; }
    TDateTime DataDesconto3() const { return CondicoesLidas().DataDesconto3; }
    TDateTime& DataLimitePagto() { return Condicoes().DataLimitePagto; }
    TDateTime DataLimitePagto() const { return CondicoesLidas().DataLimitePagto; }
    Currency& ValorDesconto2() { return Condicoes().ValorDesconto2; }
    Currency ValorDesconto2() const { return CondicoesLidas().ValorDesconto2; }
    Currency& ValorDesconto3() { return Condicoes().ValorDesconto3; }
    Currency ValorDesconto3() const { return CondicoesLidas().ValorDesconto3; }
    Currency& ValorDescontoAntDia() { return Condicoes().ValorDescontoAntDia; }
    Currency ValorDescontoAntDia() const { return CondicoesLidas().ValorDescontoAntDia; }
    TTipo_Pagamento& TipoPagamento() { return Condicoes().TipoPagamento; }
    TTipo_Pagamento TipoPagamento() const { return CondicoesLidas().TipoPagamento; }
    int& QtdePagamentoParcial() { return Condicoes().QtdePagamentoParcial; }
    int QtdePagamentoParcial() const { return CondicoesLidas().QtdePagamentoParcial; }
    int& QtdeParcelas() { return Condicoes().QtdeParcelas; }
    int QtdeParcelas() const { return CondicoesLidas().QtdeParcelas; }
    Currency& ValorMinPagamento() { return Condicoes().ValorMinPagamento; }
    Currency ValorMinPagamento() const { return CondicoesLidas().ValorMinPagamento; }
    Currency& ValorMaxPagamento() { return Condicoes().ValorMaxPagamento; }
    Currency ValorMaxPagamento() const { return CondicoesLidas().ValorMaxPagamento; }
    Currency& PercentualMinPagamento() { return Condicoes().PercentualMinPagamento; }
    Currency PercentualMinPagamento() const { return CondicoesLidas().PercentualMinPagamento; }
    Currency& PercentualMaxPagamento() { return Condicoes().PercentualMaxPagamento; }
    Currency PercentualMaxPagamento() const { return CondicoesLidas().PercentualMaxPagamento; }

private:
    struct DatePair {
        TDateTime data = 0;
        int dias = 0;
        TOrviTipoDiasIntrucao tipo = diCorridos;
    };
    void Recompute(DatePair& pair) const;
    void SetPairDate(DatePair& pair, TDateTime value);
    void SetPairDays(DatePair& pair, int value);
    void SetPairType(DatePair& pair, TOrviTipoDiasIntrucao value);
    // Codes, dates and invoices only remittances use, made on the first write
    // (through a const title an absent group reads as the defaults).
    struct DadosRemessa {
        std::string codigoMora, codigoGeracao = "2", linhaDigitada;
        DatePair protesto, negativacao;
        TOrviListadeNFes listaDadosNFe;
    };
    DadosRemessa& Remessa();
    const DadosRemessa& RemessaLida() const;
    bool CarnetPrinter() const;
    TOrviTituloImpressao& Impressao();
    const TOrviTituloImpressao& ImpressaoLida() const;
    TOrviTituloCondicoes& Condicoes();
    const TOrviTituloCondicoes& CondicoesLidas() const;

    std::string nossoNumero_, carteira_;
    // The correspondent's nosso número packed four bits a character, its
    // length in the top four (0: none here, see Grupos).
    std::uint64_t correspondente_ = 0;
    // Made from sacadoLido_ (kind, the two lengths, the name's padding blanks,
    // document, name) on first use.
    mutable std::unique_ptr<TOrviSacado> sacado_;
    mutable char* sacadoLido_ = nullptr;
    void SacadoDoLido() const;
    void SoltarLido() const {
        if (!sacadoDaLista_) delete[] sacadoLido_;
        sacadoLido_ = nullptr;
        sacadoDaLista_ = false;
    }
    friend class TOrviBoleto;
    // The groups a title read from a return never has, behind one pointer.
    struct Grupos {
        std::unique_ptr<TOrviTituloImpressao> impressao_;
        std::unique_ptr<TOrviTituloCondicoes> condicoes_;
        std::unique_ptr<DadosRemessa> remessa_;
        std::unique_ptr<TOrviBoletoPIXQRCode> qrCode_;
        std::unique_ptr<TOrviBoletoRetornoWS> retornoWeb_;
        std::string nossoNumeroCorrespondente_;  // one that does not pack
    };
    std::unique_ptr<Grupos> grupos_;
    Grupos& G() {
        if (!grupos_) grupos_ = std::make_unique<Grupos>();
        return *grupos_;
    }
    TOrviBoleto* boleto_;
    TDateTime vencimento_ = 0;
    Currency valorDocumento_;
    int parcela_ = 1, totalParcelas_ = 1;
};

}  // namespace boleto
