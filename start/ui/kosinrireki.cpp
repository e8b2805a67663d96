/*
 * Supplies the fixed data of the start screen's update history: the two column titles and the
 * dated entries. The entries sit in a function-local static array that is built once, on the first
 * call, and returned by reference, so every caller reads the same rows. Entry 0 is left empty so
 * that an entry's index equals its table row, row 0 being the title row.
 */
#include "start/ui/kosinrireki.h"

namespace start::ui {

// Returned by value, so each call builds new strings. The padding spaces are part of the captions
// as shown, so trimming them changes how the header looks.
std::array<QString, 2> KosinRireki_Titles()
{
    return {QStringLiteral("日付＼"), QStringLiteral("　 更     　新　     内     　容　 ")};
}

// The array holds kKosinEntries + 1 slots. Listing more entries than that fails to compile;
// listing fewer leaves the last slots as empty strings. Adding a note therefore means raising
// kKosinEntries by one as well.
const std::array<KosinEntry, kKosinEntries + 1>& KosinRireki_Entries()
{
    // A local static is initialised once, and C++ makes that first initialisation thread-safe.
    // Entries run oldest first, each date written as yy/mm/dd.
    static const std::array<KosinEntry, kKosinEntries + 1> entries = {{
        {QString(), QString()},
        {QStringLiteral("03/12/14"), QStringLiteral("部屋のジャンプ画面で不正な動作が確認され、プログラムを修正しました")},
        {QStringLiteral("03/12/14"), QStringLiteral("計算書256行を超えないよう、挿入動作に制限を加えました")},
        {QStringLiteral("04/01/26"), QStringLiteral("建具データに底辺の計算式を追加しました")},
        {QStringLiteral("04/10/23"), QStringLiteral("計算書の印刷で、ページの最終行が欠ける場合がある不具合を修正しました")},
        {QStringLiteral("05/06/04"), QStringLiteral("二次集計表に科目ごとの換算式と新しい単位を設定できるようにしました")},
        {QStringLiteral("05/07/18"), QStringLiteral("マスターデータのコピー・名称変更・削除をスタート画面から行えるようにしました")},
        {QStringLiteral("05/07/20"), QStringLiteral("計算書の行削除で、小計が再計算されない場合がある不具合を修正しました")},
        {QStringLiteral("05/07/23"), QStringLiteral("部屋のコピー・移動・挿入を追加しました")},
        {QStringLiteral("05/07/28"), QStringLiteral("一次集計表で細目の列をまとめられるようにしました")},
        {QStringLiteral("05/07/31"), QStringLiteral("集計表の印刷で、列の幅が揃わない不具合を修正しました")},
        {QStringLiteral("05/08/07"), QStringLiteral("マウスのホイールで行を上下に移動できるようにしました")},
        {QStringLiteral("05/08/11"), QStringLiteral("参照画面から他の部屋の計算式をコピーできるようにしました")},
        {QStringLiteral("05/08/17"), QStringLiteral("電卓に丸め桁（小数２・３・４桁）の切り替えを追加しました")},
        {QStringLiteral("05/10/07"), QStringLiteral("工事データの削除を２回確認するようにしました")},
        {QStringLiteral("05/10/20"), QStringLiteral("計算書入力行・マスター科目・細目の数を128から256に増やしました。")},
        {QStringLiteral("05/10/22"), QStringLiteral("行数の変更に合わせ、印刷の改ページ位置を修正しました")},
        {QStringLiteral("06/03/19"), QStringLiteral("階名・部屋名をこれまでの入力から選べるようにしました")},
        {QStringLiteral("06/08/29"), QStringLiteral("躯体積算データの平面図から面積・周長を拾えるようにしました")},
        {QStringLiteral("06/10/16"), QStringLiteral("平面図の境界線をコピー・削除できるようにしました")},
        {QStringLiteral("06/10/24"), QStringLiteral("平面図の拡大表示で境界線がずれる不具合を修正しました")},
        {QStringLiteral("06/12/13"), QStringLiteral("ご要望により、[前室][次室]ボタンを追加し、直接部屋を切り替えられるようにしました。")},
        {QStringLiteral("07/05/15"), QStringLiteral("部屋の倍数を変えた時、倍計を計算し直すようにしました")},
        {QStringLiteral("08/05/02"), QStringLiteral("マスターデータの科目別印刷・全科目印刷を追加しました")},
        {QStringLiteral("08/12/05"), QStringLiteral("データフォルダを任意のドライブ・フォルダに指定できるようにしました")},
        {QStringLiteral("09/06/12"), QStringLiteral("部位タブの名称を工事ごとに変えられるようにしました")},
        {QStringLiteral("09/09/17"), QStringLiteral("計算式に式備考を付けられるようにしました")},
        {QStringLiteral("10/04/06"), QStringLiteral("二次集計表の保存と読み込みの不具合を修正しました")},
        {QStringLiteral("11/02/25"), QStringLiteral("工事データを512件まで登録できるようにしました")},
        {QStringLiteral("11/02/25"), QStringLiteral("マスターデータを512件まで登録できるようにしました")},
        {QStringLiteral("11/02/25"), QStringLiteral("以前のフォルダ構成を起動時に新しい構成へ変換するようにしました")},
        {QStringLiteral("11/03/15"), QStringLiteral("マスターデータのドライブを変更できるようにしました")},
        {QStringLiteral("11/03/16"), QStringLiteral("マスターデータを変更した時、元マスターへの書き戻しを確認するようにしました")},
        {QStringLiteral("11/03/25"), QStringLiteral("工事名に使えない文字を自動で置き換えるようにしました")},
        {QStringLiteral("11/04/07"), QStringLiteral("内訳明細書の画面を追加しました")},
        {QStringLiteral("11/04/28"), QStringLiteral("平面図で線の角度を揃えて引けるようにしました")},
        {QStringLiteral("11/06/30"), QStringLiteral("計算書の印刷で、印刷する部屋を選べるようにしました")},
        {QStringLiteral("11/09/06"), QStringLiteral("印刷中のプリンタを強制停止するボタンを追加しました")},
        {QStringLiteral("11/10/28"), QStringLiteral("建具の扉タイプを８種類に増やしました")},
        {QStringLiteral("12/02/21"), QStringLiteral("ピッチ計算（＠）の計算式に対応しました")},
        {QStringLiteral("12/02/22"), QStringLiteral("ピッチ計算で端数が出る場合の計算結果を修正しました")},
        {QStringLiteral("19/05/24"), QStringLiteral("新しい元号の日付に対応しました")},
        {QStringLiteral("19/08/30"), QStringLiteral("画面の大きさに合わせて文字の大きさを調整するようにしました")},
        {QStringLiteral("24/12/24"), QStringLiteral("細かい計算式を入力した時（例1.17*3.14*78.16/360*0.03）不正確な計算結果になる重大エラーがあり、修正しました。")},
    }};
    // The reference stays valid for the whole program, so callers may keep it.
    return entries;
}

}  // namespace start::ui
