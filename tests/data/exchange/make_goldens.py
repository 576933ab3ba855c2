import os
d='tests/data/exchange/'
T='\t'; R='\r'
hdr41=''.join(f'C{c}\t' for c in [1,2,3,4,5,6,7,8,9,15,12,11])+''.join(f'I{f}\t' for f in [1,2,3,4,8,9,15,50])+R
row1='1001 \tBig Coffee\t2\t5.00\t\tC7\t03/13/26\tx\t\t\t10-Sell\t\t'+'1001\tCoffee\t2.50\t1.10\t1\t12\tDrinks\tx50\t'+R
row4='9999\t'+'\t'*5+'\t'+'\t\t\t'+'10-Sell\t\t'+R
row5='1001\t'+'\t'*9+'20-Buy\t\t'+R
rep41='Item Sales'+R+hdr41+row1+row4+row5+R+R
hdr48=''.join(f'C{c}\t' for c in range(1,13))+R
rep48='Payments'+R+hdr48+'Cash\t'+'\t'*5+'3700000000\t'+'\t'*4+'30-Payment\t'+R+R+R
trailer=('Printer Summary\t~\r\r'
 'Printer #1 Start\t   1200\r'
 'Printer #1 End\t   1250\r\r'
 'Printer #2 Start\t     30\r'
 'Printer #2 End\t     31\r\r\r'
 'Reconciliation\t~\r\r'
 'Payment Type\tComputed\tActual\tVariance\t\r'
 'Visa\t10.00\t12.50\t2.50\t\r'
 'Cash\t0.40\t0.00\t\r'
 '\r'
 'Total Payments\t12.50\t\r'
 'Cash Counted\t0.00\t\r'
 'Cash Variance\t-0.40\t\r'
 'Other Variance\t2.50\t\r'
 '\tS-7-260314.txt\t Day :  5\r'
 '~\r'
 'Caf\x8e Lorvik\r'
 'shop@example.com\r'
 '555-0100\r'
 '7.1\r'
 'EOF\r')
open(d+'day_end_reconciled.txt','wb').write((rep41+rep48+trailer).encode('latin-1'))
# not reconciled, kiosk off: four calls (three reports 48 and a final one) at 09:30:00
trailer2=('Drawer was not Reconciled\t~\r'
 '03/14/2609:30:00\r\r'
 '\tS-7-260314.txt\t Day :  5\r'
 '~\r'
 'Caf\x8e Lorvik\r'
 'shop@example.com\r'
 '555-0100\r'
 '7.1\r'
 'EOF\r')
open(d+'day_end_four_reports.txt','wb').write((rep48*4+trailer2).encode('latin-1'))
# --- browser export of report 41 (UTF-8) ---
lab=''.join(f'C{c}\t' for c in range(1,13))+''.join(f'I{f}\t' for f in list(range(1,19))+list(range(43,51)))+''.join(f'K{f}\t' for f in range(1,24))+'Item Sales\t'+R
item=['Caf\u00e9' if f==2 else f'i{f}' for f in list(range(1,19))+list(range(43,51))]
cont=[f'k{f}' for f in range(1,24)]
r1='1001 \t\t\t\t\tC1 \t03/13/26\t\t\t\t\t10-Sell\t'+''.join(x+T for x in item)+''.join(x+T for x in cont)+R
r3='\t'*12+R
r4='1001\t\t\t\t\tNOPE\t\t\t\t\t\t10-Sell\t'+''.join(x+T for x in item)+R
open(d+'browser_report41.txt','wb').write((lab+r1+r3+r4).encode('utf-8'))
# --- database export of two items ---
labels=''.join(f'F{f}\t' for f in range(1,100) if not 73<=f<=77)+R
def itemline(vals):
    out=''
    for f in range(1,100):
        if 73<=f<=77: continue
        v=vals.get(f,'')
        if f in (71,72): v=v[:8]
        v=v.replace('\r',' ').replace('\t',' ')
        out+=v+T
    return out+R
a={1:'A1',2:'  lead',5:'a\rb',6:'c\td',71:'123456789',72:'ABCDEFGHIJ',83:'ABCDEFGHIJ',91:' 3700000000',92:' 3700000001',95:'secret',99:'card'}
b={1:'B2',2:'Caf\u00e9'}
open(d+'database_items.txt','wb').write((labels+itemline(a)+itemline(b)).encode('utf-8'))
# --- fixed-width export ---
z13='0'*13
acct='D123'+'    '+z13
def hdr(region): return '02'+region+acct+'SV01'+'020'+'P'+'20260314'+'20260314'+'093000'
def det(region,col8,col6,qty,amount,id_):
    return '21'+region+acct+'20260313'+col8[:25].ljust(25)+col6[:15].ljust(15)+'CAT1'.ljust(10)+qty+'Y'+'000001250'+amount+id_.ljust(10)
def trl(region,rec,qty): return '98'+region+acct+'SV01'+'020'+rec+'0000'+qty
fw=(hdr('A  ')+R+
    det('A  ','a note longer than twenty-five characters','Cust A','0000002','000001875','70301')+R+
    det('A  ','b','','0000002','-00001234','70301')+R+
    det('A  ','c','','-000003','000000000','70301')+R+
    trl('A  ','0000003','0000001')+R+
    hdr('   ')+R+trl('   ','0000000','0000000')+R)
for line in fw.split('\r')[:-1]: assert len(line) in (56,120,51), (len(line), line)
open(d+'fixed_width.txt','wb').write(fw.encode('latin-1'))
# --- kiosk report export of report 41 (UTF-8); display position 6 left out ---
hdr=''.join(f'C{c}\t' for c in [1,2,3,4,5,7,8,9,10,11,12])+''.join(f'I{f}\t' for f in [1,2,3,4,8,9,15,50])+R
item=['1001','Caf\u00e9','2.50','1.10','1','12','Drinks','x50']
def vals(cols): return ''.join(c+T for c in cols)
r1=vals(['1001 ','Big Coffee','2','5.00','','03/13/26','','','','','10-Sell'])+vals(item)+'-\t'*7+R
r2=vals(['1001','','','','','','','','','','20-Buy'])+R
r3=vals(['-','','','','','','','','','','10-Sell'])+R
open(d+'kiosk_report41.txt','wb').write((hdr+r1+r2+r3).encode('utf-8'))
