#pragma once
// TOrviBoleto: the boleto component. It owns the bank selector, the payee, the
// title list and the settings; it writes remittance files for all titles in
// the chosen CNAB layout, reads return files into a new title list, checks the
// payee data every bank needs, prints through its linked printer and composes
// the standard instruction texts of a title.
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "boleto/banco.h"
#include "boleto/cedente.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/configuracoes.h"
#include "boleto/detail/memoria.h"
#include "boleto/retornows.h"
#include "boleto/titulo.h"
#include "boleto/types.h"

namespace boleto {

class TOrviBoletoFCClass;

// A line of a return that could not be read: its number in the file (from 1)
// and why (the reader's message).
struct TOrviLinhaNaoLida {
    int linha = 0;
    std::string motivo;
    bool operator==(const TOrviLinhaNaoLida& o) const { return linha == o.linha && motivo == o.motivo; }
};

class TOrviBoleto {
public:
    TOrviBoleto();
    ~TOrviBoleto();
    TOrviBoleto(const TOrviBoleto&) = delete;
    TOrviBoleto& operator=(const TOrviBoleto&) = delete;

    bool Homologacao = false;
    std::string PrefixArqRemessa;
    std::string NomeArqRemessa;
    std::string DirArqRemessa;
    std::string NomeArqRetorno;
    std::string DirArqRetorno;
    int NumeroArquivo = 0;
    TDateTime DataArquivo = 0;
    TDateTime DataCreditoLanc = 0;
    bool LeCedenteRetorno = false;
    // A return file larger than this is refused before it is read: far
    // beyond any bank's return (a million titles of CNAB 240 are 480 MB).
    std::uint64_t TamanhoMaximoRetorno = std::uint64_t(1) << 30;
    TOrviLayoutRemessa LayoutRemessa = c400;
    bool ImprimirMensagemPadrao = true;
    bool RemoveAcentosArqRemessa = false;
    bool LerNossoNumeroCompleto = false;
    std::string KeySoftwareHouse;
    std::function<void(TOrviBanco&)> OnQuandoAlterarBanco;

    TOrviBanco& Banco() { return *banco_; }
    const TOrviBanco& Banco() const { return *banco_; }
    TOrviCedente& Cedente() { return *cedente_; }
    const TOrviCedente& Cedente() const { return *cedente_; }
    TConfiguracoes& Configuracoes() { return configuracoes_; }
    TListadeBoletos& ListadeBoletos() { return lista_; }
    TListaOrviBoletoRetornoWS& ListaConsultaRetornoWeb() { return listaRetornoWeb_; }

    TOrviBoletoFCClass* OrviBoletoFC() const { return fc_; }
    // Links printer and component both ways (unlinking the previous printer).
    void SetOrviBoletoFC(TOrviBoletoFCClass* fc);

    TOrviTitulo& CriarTituloNaLista();
    // Writes the remittance file; returns its full path.
    std::string GerarRemessa(int numeroRemessa);
    // Writes the file's bytes to the stream; returns the path the file would have.
    std::string GerarRemessaStream(int numeroRemessa, std::ostream& out);
    // Reads a return file from the stream, or from NomeArqRetorno when null.
    // Every title that can be read is read; each detail the layout refuses
    // is left out and listed in LinhasNaoLidas. The file is refused whole only
    // when its frame is (another bank or payee, a header the layout refuses)
    // or when no title at all can be read.
    void LerRetorno(std::istream* in = nullptr);
    // The lines the last LerRetorno could not read, in file order.
    const std::vector<TOrviLinhaNaoLida>& LinhasNaoLidas() const { return linhasNaoLidas_; }
    // The file's line (from 1) the title of place `i` of the list was read from
    // by the last LerRetorno (its CNAB 400 detail, its CNAB 240 segment T); 0
    // for a title the read did not make.
    int LinhaDoTitulo(int i) const {
        const auto k = static_cast<std::size_t>(i);
        return i >= 0 && k < linhasDosTitulosLidos_.size() ? linhasDosTitulosLidos_[k] : 0;
    }
    // During a read: notes a field of the file that is kept as sent instead of
    // refusing the file (the line is the first holding `trecho`, else 1).
    void AnotarCampoNaoLido(std::string_view trecho, std::string motivo);
    void Imprimir();
    void ChecarDadosObrigatorios();
    void EhObrigatorioAgencia();
    void EhObrigatorioAgenciaDV();
    void EhObrigatorioConta();
    void EhObrigatorioContaDV();
    void EhObrigatorioNomeBeneficiario();
    // Appends the standard instruction texts of the title (one line per condition).
    void AdicionarMensagensPadroes(TOrviTitulo& titulo, TStringList& lines);
    TOrviTipoCobranca GetTipoCobranca(int numeroBanco, const std::string& carteira = "") const;

    // While LerRetorno reads a file: the one processing time its titles
    // take (0 otherwise), and whether `linhas` is that read's own list of
    // lines with every byte ASCII (readers then skip scanning each line).
    TDateTime ProcessamentoLeitura() const { return processamentoLeitura_; }
    bool LinhasAscii(const TLinhasRetorno& linhas) const { return linhasAscii_ == &linhas; }
    // Said by a reader in its last pass over `linhas` at line i: it reads no line
    // before i again (only the first two). During the first read of a file the
    // memory of those lines is then given back, a long return never holding its
    // bytes and all its titles at once; the file is read in again where its lines
    // are needed after all (a refused detail, a field kept as sent).
    void LiberarAntesDe(const TLinhasRetorno& linhas, std::size_t i) {
        // Most lines fall inside the step already given back: no call.
        if (&linhas == linhasLiberaveis_ && i < linhas.size() &&
            reinterpret_cast<std::uintptr_t>(linhas[i].data()) >= proximoLiberar_)
            Liberar(reinterpret_cast<std::uintptr_t>(linhas[i].data()));
    }
    // A reader's last pass over `linhas`: the indices from `de` up to the last
    // `finais` lines (the file trailer), each taken as LiberarAntesDe at it,
    // so every reader gives a long file's bytes back the same way:
    //   for (const std::size_t i : b.UltimaPassagem(retorno)) { ... }
    class TPassagem {
    public:
        class iterator {
        public:
            iterator(TOrviBoleto* b, const TLinhasRetorno* l, std::size_t i) : b_(b), l_(l), i_(i) {}
            std::size_t operator*() const {
                b_->LiberarAntesDe(*l_, i_);
                if (detail::tlLeitura.linhas == l_) detail::tlLeitura.atual = i_;
                return i_;
            }
            iterator& operator++() {
                ++i_;
                return *this;
            }
            bool operator!=(const iterator& o) const { return i_ != o.i_; }

        private:
            TOrviBoleto* b_;
            const TLinhasRetorno* l_;
            std::size_t i_;
        };
        TPassagem(TOrviBoleto& b, const TLinhasRetorno& l, std::size_t de, std::size_t ate)
            : b_(&b), l_(&l), de_(de < ate ? de : ate), ate_(ate) {}
        iterator begin() const { return iterator(b_, l_, de_); }
        iterator end() const { return iterator(b_, l_, ate_); }

    private:
        TOrviBoleto* b_;
        const TLinhasRetorno* l_;
        std::size_t de_, ate_;
    };
    TPassagem UltimaPassagem(const TLinhasRetorno& linhas, std::size_t de = 1, std::size_t finais = 1) {
        return TPassagem(*this, linhas, de, linhas.size() > finais ? linhas.size() - finais : 0);
    }

private:
    friend class TOrviBoletoFCClass;
    // The file's bytes go to `escrever` in pieces while the records are made
    // (each title's records are freed once written); `path` is set first.
    void ComporRemessa(int numeroRemessa, std::string& path, const std::function<void(std::string_view)>& escrever);
    // A return's bytes and, when they needed converting, its UTF-8 text.
    struct TextoRetorno {
        // A file's bytes (read in without filling the buffer first; detail::AlocarGrande).
        detail::RegiaoArquivo arquivo;
        std::string lidos;                // a stream's bytes
        std::string convertido;
        std::string completado;           // lines whose trailing blanks a transfer cut, filled again
    };
    // The file's text (kept while its lines are read) and its lines as views into it.
    void LerLinhasRetorno(std::istream* in, std::string& nome, bool& ascii, TextoRetorno& texto, TLinhasRetorno& linhas);
    void ValidarBancoRetorno(const TLinhasRetorno& linhas, const std::string& nome);
    // Reads the file as it was before a transfer changed it (blank lines
    // around it, a ^Z after the trailer, trailing blanks cut).
    static void RefazerTransporte(bool ascii, TextoRetorno& texto, TLinhasRetorno& linhas);
    void RecusarTamanho(const std::string& nome, std::uint64_t bytes) const;
    // The layout's reader over `linhas` (the file's lines or a part of them;
    // `origem` gives each one's index in the file).
    // `liberavel`: the file's own lines, which LiberarAntesDe may give back.
    void LerLinhasPeloLayout(const TLinhasRetorno& linhas, const std::vector<std::size_t>* origem, bool ascii,
                             bool liberavel = false);

    std::unique_ptr<TOrviCedente> cedente_;
    std::unique_ptr<TOrviBanco> banco_;
    TConfiguracoes configuracoes_;
    TListadeBoletos lista_;
    TListaOrviBoletoRetornoWS listaRetornoWeb_;
    TOrviBoletoFCClass* fc_ = nullptr;
    TDateTime processamentoLeitura_ = 0;
    const TLinhasRetorno* linhasAscii_ = nullptr;
    const TLinhasRetorno* linhasLidas_ = nullptr;
    const std::vector<std::size_t>* origemLidas_ = nullptr;
    // LiberarAntesDe's list, the end of the bytes it keeps (the first two lines)
    // and how far it has given them back; whether it did.
    const TLinhasRetorno* linhasLiberaveis_ = nullptr;
    std::uintptr_t liberadoAte_ = 0, proximoLiberar_ = 0;
    // A file's own bytes being read (its region), and the pieces of it behind
    // the reader that the title list may take as blocks.
    detail::RegiaoArquivo* regiaoLida_ = nullptr;
    detail::RegiaoArquivo* regiao_ = nullptr;
    std::vector<char*> pedacos_;
    static void* PedacoParaLista(void* boleto);
    void SemPedacos();
    // Given back a quarter megabyte at a time, a little behind the line (a
    // reader may still look at the lines just before it).
    static constexpr std::uintptr_t kPassoLiberar = std::uintptr_t(256) << 10, kMargemLiberar = std::uintptr_t(64) << 10;
    void Liberar(std::uintptr_t ate);
    bool liberou_ = false;
    bool notaIncerta_ = false;  // a note's line searched among lines given back
    std::vector<TOrviLinhaNaoLida> linhasNaoLidas_;
    std::vector<TOrviLinhaNaoLida> camposNaoLidos_;
    // During a read: the line each title was made at (the last pass's line).
    std::vector<std::size_t> linhasDosTitulos_;
    std::vector<int> linhasDosTitulosLidos_;
    std::string nomeLido_;       // the file being read, as the frame's messages name it
    std::string contaDosT_;      // the agency and account of its segments T
    bool dataRecusada_ = false;  // its header's date refused it
};

}  // namespace boleto
